-- Tellura Bovenbouw on the school's PostgreSQL server: the tables, the two group roles and the
-- functions through which pupils hand in their class tests.
--
-- Apply once, as the owner of an empty database (an administrator's account with CREATEROLE,
-- never a pupil's or a teacher's):
--
--   tellura --database-schema > tellura-server.sql
--   psql -v ON_ERROR_STOP=1 -d tellura -f tellura-server.sql
--
-- Then grant the group roles to the school's accounts:
--
--   GRANT tellura_leerling TO leerling1;   -- may hand in results, reads none
--   GRANT tellura_docent TO docent1;       -- reads the results, allows a retake, deletes a pupil
--
-- The pupils' role has no rights on any table: it may only call the functions below, which run
-- as the owner of this schema with a fixed search path. So nothing on a pupil's computer can
-- widen what it may do.

BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'tellura_leerling') THEN
        CREATE ROLE tellura_leerling NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'tellura_docent') THEN
        CREATE ROLE tellura_docent NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA tellura;
REVOKE ALL ON SCHEMA tellura FROM PUBLIC;
GRANT USAGE ON SCHEMA tellura TO tellura_leerling, tellura_docent;

-- The program compares this with the version it was built for.
CREATE TABLE tellura.schema_version (version integer NOT NULL);
INSERT INTO tellura.schema_version (version) VALUES (1);

-- One row per class test taken; the row is sent when the test begins and again when it ends.
CREATE TABLE tellura.series (
    key uuid PRIMARY KEY,
    started timestamptz NOT NULL,
    ended timestamptz,
    name text NOT NULL CHECK (length(name) BETWEEN 1 AND 60),
    name_key text NOT NULL CHECK (length(name_key) BETWEEN 1 AND 180),
    klas text NOT NULL CHECK (length(klas) <= 60),
    code text NOT NULL CHECK (length(code) BETWEEN 1 AND 40),
    nivo integer NOT NULL CHECK (nivo BETWEEN 1 AND 3),
    items integer NOT NULL CHECK (items BETWEEN 0 AND 100),
    points integer NOT NULL CHECK (points BETWEEN 0 AND 1000),
    max_points integer NOT NULL CHECK (max_points BETWEEN 0 AND 1000),
    outcomes text NOT NULL CHECK (outcomes ~ '^[-012]{0,100}$'),
    received timestamptz NOT NULL DEFAULT now(),
    sent_by name NOT NULL DEFAULT session_user -- the school account that handed it in
);
CREATE INDEX series_by_code ON tellura.series (code, name_key);
CREATE INDEX series_by_name ON tellura.series (name_key);

-- One row per judged question of a class test.
CREATE TABLE tellura.answer (
    key uuid PRIMARY KEY,
    series_key uuid NOT NULL,
    at timestamptz NOT NULL,
    name text NOT NULL CHECK (length(name) BETWEEN 1 AND 60),
    name_key text NOT NULL CHECK (length(name_key) BETWEEN 1 AND 180),
    klas text NOT NULL CHECK (length(klas) <= 60),
    code text NOT NULL CHECK (length(code) BETWEEN 1 AND 40),
    theme integer NOT NULL,
    kind integer NOT NULL,
    nivo integer NOT NULL CHECK (nivo BETWEEN 1 AND 3),
    item integer NOT NULL CHECK (item BETWEEN 0 AND 100),
    first_answer integer,
    second_answer integer,
    correct_answer integer NOT NULL,
    points integer NOT NULL CHECK (points BETWEEN 0 AND 100),
    mistake text NOT NULL CHECK (length(mistake) <= 200),
    received timestamptz NOT NULL DEFAULT now(),
    sent_by name NOT NULL DEFAULT session_user
);
CREATE INDEX answer_by_code ON tellura.answer (code);
CREATE INDEX answer_by_series ON tellura.answer (series_key);
CREATE INDEX answer_by_name ON tellura.answer (name_key);

-- A retake the teacher allowed: one more attempt for this name and code.
CREATE TABLE tellura.retake (
    name_key text NOT NULL CHECK (length(name_key) BETWEEN 1 AND 180),
    code text NOT NULL CHECK (length(code) BETWEEN 1 AND 40),
    allowed timestamptz NOT NULL DEFAULT now(),
    allowed_by name NOT NULL DEFAULT session_user
);
CREATE INDEX retake_by_code ON tellura.retake (code, name_key);

CREATE FUNCTION tellura.schema_version() RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$ SELECT max(version) FROM tellura.schema_version $$;

-- A resend of a row the server already has changes nothing: the key decides.
CREATE FUNCTION tellura.add_answer(
    p_key uuid, p_series_key uuid, p_at timestamptz, p_name text, p_name_key text, p_klas text,
    p_code text, p_theme integer, p_kind integer, p_nivo integer, p_item integer,
    p_first_answer integer, p_second_answer integer, p_correct_answer integer, p_points integer,
    p_mistake text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO tellura.answer (key, series_key, at, name, name_key, klas, code, theme, kind,
                                nivo, item, first_answer, second_answer, correct_answer, points,
                                mistake)
    VALUES (p_key, p_series_key, p_at, p_name, p_name_key, p_klas, p_code, p_theme, p_kind,
            p_nivo, p_item, p_first_answer, p_second_answer, p_correct_answer, p_points,
            p_mistake)
    ON CONFLICT (key) DO NOTHING
$$;

-- The end of a test completes its row once, and only from the account that began it.
CREATE FUNCTION tellura.add_series(
    p_key uuid, p_started timestamptz, p_ended timestamptz, p_name text, p_name_key text,
    p_klas text, p_code text, p_nivo integer, p_items integer, p_points integer,
    p_max_points integer, p_outcomes text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO tellura.series AS s (key, started, ended, name, name_key, klas, code, nivo, items,
                                     points, max_points, outcomes)
    VALUES (p_key, p_started, p_ended, p_name, p_name_key, p_klas, p_code, p_nivo, p_items,
            p_points, p_max_points, p_outcomes)
    ON CONFLICT (key) DO UPDATE SET ended = excluded.ended, items = excluded.items,
        points = excluded.points, max_points = excluded.max_points, outcomes = excluded.outcomes
    WHERE s.ended IS NULL AND s.sent_by = session_user
$$;

-- Only yes or no, for one name and one code: whether one more attempt would be one too many.
CREATE FUNCTION tellura.has_attempt(p_name_key text, p_code text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT (SELECT count(*) FROM tellura.series WHERE code = p_code AND name_key = p_name_key)
         > (SELECT count(*) FROM tellura.retake WHERE code = p_code AND name_key = p_name_key)
$$;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA tellura FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA tellura FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tellura.schema_version(), tellura.has_attempt(text, text)
    TO tellura_leerling, tellura_docent;
GRANT EXECUTE ON FUNCTION
    tellura.add_answer(uuid, uuid, timestamptz, text, text, text, text, integer, integer, integer,
                       integer, integer, integer, integer, integer, text),
    tellura.add_series(uuid, timestamptz, timestamptz, text, text, text, text, integer, integer,
                       integer, integer, text)
    TO tellura_leerling;
GRANT SELECT ON tellura.schema_version TO tellura_docent;
GRANT SELECT, DELETE ON tellura.series, tellura.answer, tellura.retake TO tellura_docent;
GRANT INSERT ON tellura.retake TO tellura_docent;

COMMIT;
