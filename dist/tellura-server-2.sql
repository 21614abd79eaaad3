-- Tellura Bovenbouw on the school's server, version 2: the server holds each class test (its
-- secret seed, its answer key, its open hours), begins every attempt for the pupil's own login
-- and judges every try with its key. A pupil's login hands in answers only, never points,
-- outcomes, right answers or times, and reads no table.
--
-- A new database gets version 1 (tellura-server.sql) and then this file; a database of
-- version 1 is brought up to date with this file alone, as its owner, keeping every row:
--
--   tellura --database-upgrade > tellura-upgrade.sql
--   psql -v ON_ERROR_STOP=1 -d tellura -f tellura-upgrade.sql
--
-- The rows of version 1 (tellura.series, tellura.answer) stay for the teachers to read; they
-- came from the pupils' computers and are shown as such.

BEGIN;

DO $$
BEGIN
    IF (SELECT max(version) FROM tellura.schema_version) IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'this file upgrades a Tellura database of version 1 only';
    END IF;
END
$$;

-- Nothing a pupil's computer says about points or outcomes is taken any more.
DROP FUNCTION tellura.add_answer(uuid, uuid, timestamptz, text, text, text, text, integer,
                                 integer, integer, integer, integer, integer, integer, integer,
                                 text);
DROP FUNCTION tellura.add_series(uuid, timestamptz, timestamptz, text, text, text, text, integer,
                                 integer, integer, integer, text);
DROP FUNCTION tellura.has_attempt(text, text);

-- Pupils make no temporary tables, and no call runs or waits for long. A session may lower
-- these limits, never lift them past what its login allows (see the README for the logins).
DO $$
BEGIN
    EXECUTE format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('ALTER DATABASE %I SET statement_timeout = %L', current_database(), '10s');
    EXECUTE format('ALTER DATABASE %I SET lock_timeout = %L', current_database(), '5s');
    EXECUTE format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L',
                   current_database(), '60s');
END
$$;

-- A name or a class as the program's dialog takes it: NFC, one blank between words, letters
-- and marks, hyphens and apostrophes (a class also digits and dots); no control, format or
-- invisible characters.
CREATE FUNCTION tellura.valid_person_text(p text, p_class boolean) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
AS $$
    SELECT p IS NOT NULL
       AND length(p) BETWEEN 1 AND 60
       AND p = normalize(p, NFC)
       AND p = btrim(regexp_replace(p, ' {2,}', ' ', 'g'))
       AND p !~ '[\x01-\x1f\x7f-\x9f\u00ad\u034f\u061c\u115f\u1160\u17b4\u17b5\u180b-\u180f\u200b-\u200f\u2028-\u202f\u205f-\u206f\u3164\ufe00-\ufe0f\ufeff\uffa0\ufff0-\uffff]'
       AND p !~ '[\U000e0000-\U000e0fff]'
       AND (p COLLATE "und-x-icu") ~ CASE WHEN p_class
               THEN '^[[:alpha:][:digit:]\u0300-\u036f\u1ab0-\u1aff\u1dc0-\u1dff\u20d0-\u20ff\ufe20-\ufe2f .''\u2019\u2010-]+$'
               ELSE '^[[:alpha:]\u0300-\u036f\u1ab0-\u1aff\u1dc0-\u1dff\u20d0-\u20ff\ufe20-\ufe2f ''\u2019\u2010-]+$' END
       AND (p COLLATE "und-x-icu") ~ CASE WHEN p_class THEN '[[:alpha:][:digit:]]' ELSE '[[:alpha:]]' END
$$;

-- The key names are compared by, as the program makes it: single blanks, small letters.
CREATE FUNCTION tellura.name_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
AS $$ SELECT lower(btrim(regexp_replace(p, '\s+', ' ', 'g')) COLLATE "und-x-icu") $$;

-- A class test the teacher made. The code names it and holds nothing of its questions.
CREATE TABLE tellura.test (
    code text PRIMARY KEY CHECK (code ~ '^[2-9A-HJKMNP-Z]{3}-[2-9A-HJKMNP-Z]{3}-[2-9A-HJKMNP-Z]{3}$'),
    seed bigint NOT NULL CHECK (seed >= 0),
    themes integer[] NOT NULL CHECK (cardinality(themes) BETWEEN 1 AND 10),
    nivo integer NOT NULL CHECK (nivo BETWEEN 1 AND 3),
    questions integer NOT NULL CHECK (questions BETWEEN 1 AND 100),
    made timestamptz NOT NULL DEFAULT now(),
    made_by name NOT NULL DEFAULT session_user,
    opens timestamptz NOT NULL,
    closes timestamptz NOT NULL CHECK (closes >= opens)
);

-- Its answer key, worked out by the teacher's program: per question of the printed test.
CREATE TABLE tellura.test_item (
    code text NOT NULL REFERENCES tellura.test ON DELETE CASCADE,
    item integer NOT NULL CHECK (item BETWEEN 1 AND 100),
    theme integer NOT NULL CHECK (theme BETWEEN 1 AND 10),
    kind integer NOT NULL CHECK (kind BETWEEN 0 AND 100),
    correct bigint NOT NULL,
    points_first integer NOT NULL CHECK (points_first BETWEEN 1 AND 100),
    points_second integer NOT NULL CHECK (points_second BETWEEN 0 AND points_first),
    PRIMARY KEY (code, item)
);

-- The typical mistakes of each question: the answer a known wrong step gives, by its key.
CREATE TABLE tellura.test_mistake (
    code text NOT NULL,
    item integer NOT NULL,
    mistake text NOT NULL CHECK (mistake ~ '^[a-z0-9-]{1,60}$'),
    value bigint NOT NULL,
    PRIMARY KEY (code, item, mistake, value),
    FOREIGN KEY (code, item) REFERENCES tellura.test_item ON DELETE CASCADE
);

-- The class list: who each login is.
CREATE TABLE tellura.pupil (
    login name PRIMARY KEY,
    name text NOT NULL CHECK (tellura.valid_person_text(name, false)),
    klas text NOT NULL CHECK (tellura.valid_person_text(klas, true)),
    listed timestamptz NOT NULL DEFAULT now(),
    listed_by name NOT NULL DEFAULT session_user
);

-- One attempt of one login at one test, begun and ended by the server's clock.
CREATE TABLE tellura.attempt (
    id uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    code text NOT NULL REFERENCES tellura.test ON DELETE CASCADE,
    login name NOT NULL DEFAULT session_user,
    number integer NOT NULL CHECK (number >= 1),
    name_given text NOT NULL CHECK (tellura.valid_person_text(name_given, false)),
    klas_given text NOT NULL CHECK (tellura.valid_person_text(klas_given, true)),
    begun timestamptz NOT NULL DEFAULT now(),
    ended timestamptz,
    ended_by name,
    UNIQUE (code, login, number)
);
CREATE INDEX attempt_by_login ON tellura.attempt (login);

-- Each try as the pupil gave it, with the program's time beside the server's.
CREATE TABLE tellura.try (
    attempt uuid NOT NULL REFERENCES tellura.attempt ON DELETE CASCADE,
    item integer NOT NULL,
    try integer NOT NULL CHECK (try IN (1, 2)),
    given bigint NOT NULL,
    client_at timestamptz NOT NULL,
    received timestamptz NOT NULL DEFAULT now(),
    late boolean NOT NULL DEFAULT false,
    client_right boolean, -- the program's own verdict, only to compare with the server's
    PRIMARY KEY (attempt, item, try)
);

-- A retake the teacher allowed: one more attempt for this login at this test.
CREATE TABLE tellura.allowed_retake (
    code text NOT NULL REFERENCES tellura.test ON DELETE CASCADE,
    login name NOT NULL,
    allowed timestamptz NOT NULL DEFAULT now(),
    allowed_by name NOT NULL DEFAULT session_user
);
CREATE INDEX allowed_retake_by_code ON tellura.allowed_retake (code, login);

-- The server's judgement of every question of every attempt.
CREATE VIEW tellura.judged AS
SELECT a.id AS attempt, a.code, i.item, i.theme, i.kind,
       t1.given AS first_answer, t2.given AS second_answer, i.correct,
       CASE WHEN t1.given = i.correct THEN i.points_first
            WHEN t2.given = i.correct THEN i.points_second
            ELSE 0 END AS points,
       CASE WHEN t1.given IS NULL THEN '-'
            WHEN t1.given = i.correct THEN '2'
            WHEN t2.given = i.correct THEN '1'
            WHEN t2.given IS NOT NULL OR a.ended IS NOT NULL THEN '0'
            ELSE '-' END AS outcome,
       greatest(t1.received, t2.received) AS at,
       coalesce(t1.late, false) OR coalesce(t2.late, false) AS late,
       (t1.client_right IS DISTINCT FROM (t1.given = i.correct) AND t1.given IS NOT NULL)
         OR (t2.client_right IS DISTINCT FROM (t2.given = i.correct) AND t2.given IS NOT NULL)
           AS differs,
       (SELECT min(m.mistake) FROM tellura.test_mistake m
         WHERE m.code = a.code AND m.item = i.item
           AND m.value = CASE WHEN t2.given IS DISTINCT FROM i.correct AND t2.given IS NOT NULL
                                THEN t2.given ELSE t1.given END
           AND m.value <> i.correct
        HAVING count(DISTINCT m.mistake) = 1) AS mistake
FROM tellura.attempt a
JOIN tellura.test_item i ON i.code = a.code
LEFT JOIN tellura.try t1 ON t1.attempt = a.id AND t1.item = i.item AND t1.try = 1
LEFT JOIN tellura.try t2 ON t2.attempt = a.id AND t2.item = i.item AND t2.try = 2;

-- Every attempt with its trail and the server's total. The name and class are the class
-- list's where the login is on it.
CREATE VIEW tellura.attempt_result AS
SELECT a.id AS attempt, a.code, a.login, a.number, a.name_given, a.klas_given,
       p.name AS listed_name, p.klas AS listed_klas,
       coalesce(p.name, a.name_given) AS name, coalesce(p.klas, a.klas_given) AS klas,
       a.begun, a.ended, a.ended_by, t.nivo, t.closes,
       (SELECT count(*) FROM tellura.judged j WHERE j.attempt = a.id AND j.outcome <> '-')::integer
           AS items,
       (SELECT coalesce(sum(j.points), 0) FROM tellura.judged j WHERE j.attempt = a.id)::integer
           AS points,
       (SELECT sum(i.points_first) FROM tellura.test_item i WHERE i.code = a.code)::integer
           AS max_points,
       (SELECT string_agg(j.outcome, '' ORDER BY j.item) FROM tellura.judged j
         WHERE j.attempt = a.id) AS outcomes,
       EXISTS (SELECT 1 FROM tellura.try y WHERE y.attempt = a.id AND y.late) AS late,
       EXISTS (SELECT 1 FROM tellura.judged j WHERE j.attempt = a.id AND j.differs) AS differs,
       (SELECT count(*) FROM tellura.allowed_retake r
         WHERE r.code = a.code AND r.login = a.login)::integer AS retakes,
       CASE WHEN a.ended IS NOT NULL THEN 'klaar'
            WHEN now() < t.closes THEN 'bezig'
            ELSE 'afgebroken' END AS state
FROM tellura.attempt a
JOIN tellura.test t ON t.code = a.code
LEFT JOIN tellura.pupil p ON p.login = a.login;

-- The pupil's calls. Each refusal has a code of its own that the program puts into Dutch:
-- TLA01 no such test, TLA02 not open yet, TLA03 closed, TLA04 taken already, TLA05 a name or
-- class the dialog would not take, TLA06 no such attempt of this login, TLA07 a try that does
-- not belong to the attempt, TLA08 a try after the attempt or the test ended.

-- Begins the attempt of this login, or goes on with the one it has not ended. Only then are
-- the seed and the shape of the test handed out. `progress` tells, per question of the
-- printed test, '0' not asked yet, '1' a first try that was wrong, '2' done; `outcomes` the
-- server's judgement of the pupil's own answers so far ('2', '1', '0', '-'), for the result.
CREATE FUNCTION tellura.begin_attempt(p_code text, p_name text, p_klas text)
RETURNS TABLE (attempt uuid, number integer, seed bigint, themes integer[], nivo integer,
               questions integer, name text, klas text, progress text, outcomes text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
#variable_conflict use_column
DECLARE
    t tellura.test;
    a tellura.attempt;
    used integer;
    allowed integer;
BEGIN
    SELECT * INTO t FROM tellura.test WHERE code = p_code;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'no such test' USING ERRCODE = 'TLA01';
    END IF;
    IF NOT tellura.valid_person_text(p_name, false) OR NOT tellura.valid_person_text(p_klas, true) THEN
        RAISE EXCEPTION 'name or class refused' USING ERRCODE = 'TLA05';
    END IF;
    -- Two programs of one login that begin at once get one attempt.
    PERFORM pg_advisory_xact_lock(hashtext(p_code), hashtext(session_user));
    SELECT * INTO a FROM tellura.attempt x
     WHERE x.code = p_code AND x.login = session_user AND x.ended IS NULL;
    IF NOT FOUND THEN
        IF now() < t.opens THEN
            RAISE EXCEPTION 'not open yet' USING ERRCODE = 'TLA02';
        END IF;
        IF now() >= t.closes THEN
            RAISE EXCEPTION 'closed' USING ERRCODE = 'TLA03';
        END IF;
        SELECT count(*) INTO used FROM tellura.attempt x
         WHERE x.code = p_code AND x.login = session_user;
        SELECT count(*) INTO allowed FROM tellura.allowed_retake r
         WHERE r.code = p_code AND r.login = session_user;
        IF used > allowed THEN
            RAISE EXCEPTION 'taken already' USING ERRCODE = 'TLA04';
        END IF;
        INSERT INTO tellura.attempt (code, number, name_given, klas_given)
        VALUES (p_code, used + 1, p_name, p_klas) RETURNING * INTO a;
    ELSIF now() >= t.closes THEN
        RAISE EXCEPTION 'closed' USING ERRCODE = 'TLA03';
    END IF;
    RETURN QUERY
    SELECT a.id, a.number, t.seed, t.themes, t.nivo, t.questions,
           coalesce(p.name, a.name_given), coalesce(p.klas, a.klas_given),
           (SELECT string_agg(CASE WHEN j.outcome IN ('2', '1', '0') THEN '2'
                                   WHEN j.first_answer IS NOT NULL THEN '1'
                                   ELSE '0' END, '' ORDER BY j.item)
              FROM tellura.judged j WHERE j.attempt = a.id),
           (SELECT string_agg(j.outcome, '' ORDER BY j.item)
              FROM tellura.judged j WHERE j.attempt = a.id)
    FROM (SELECT 1) one LEFT JOIN tellura.pupil p ON p.login = session_user;
END
$$;

-- One try as the pupil gave it. Points, outcomes and times come from the server alone. A try
-- sent again changes nothing. Returns 'ok', 'late' (made in time, delivered after the test or
-- the attempt ended) or 'again'.
CREATE FUNCTION tellura.hand_in(p_attempt uuid, p_item integer, p_try integer, p_given bigint,
                                p_client_at timestamptz, p_client_right boolean)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    a tellura.attempt;
    t tellura.test;
    i tellura.test_item;
    earlier tellura.try;
    deadline timestamptz;
    is_late boolean := false;
BEGIN
    SELECT * INTO a FROM tellura.attempt WHERE id = p_attempt AND login = session_user
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'no such attempt' USING ERRCODE = 'TLA06';
    END IF;
    SELECT * INTO t FROM tellura.test WHERE code = a.code;
    SELECT * INTO i FROM tellura.test_item WHERE code = a.code AND item = p_item;
    IF NOT FOUND OR p_try NOT IN (1, 2) OR p_given IS NULL THEN
        RAISE EXCEPTION 'not a try of this attempt' USING ERRCODE = 'TLA07';
    END IF;
    IF EXISTS (SELECT 1 FROM tellura.try y
                WHERE y.attempt = p_attempt AND y.item = p_item AND y.try = p_try) THEN
        RETURN 'again';
    END IF;
    IF p_try = 2 THEN
        SELECT * INTO earlier FROM tellura.try y
         WHERE y.attempt = p_attempt AND y.item = p_item AND y.try = 1;
        IF NOT FOUND OR earlier.given = i.correct THEN
            RAISE EXCEPTION 'no second try here' USING ERRCODE = 'TLA07';
        END IF;
    END IF;
    deadline := least(t.closes, coalesce(a.ended, t.closes));
    IF now() >= deadline THEN
        -- A try made in time and held back by an outage counts, marked late.
        IF p_client_at IS NULL OR p_client_at < a.begun OR p_client_at >= deadline
           OR a.ended_by = a.login THEN
            RAISE EXCEPTION 'too late' USING ERRCODE = 'TLA08';
        END IF;
        is_late := true;
    END IF;
    INSERT INTO tellura.try (attempt, item, try, given, client_at, late, client_right)
    VALUES (p_attempt, p_item, p_try, p_given, coalesce(p_client_at, now()), is_late,
            p_client_right);
    RETURN CASE WHEN is_late THEN 'late' ELSE 'ok' END;
END
$$;

-- The pupil ends the attempt: with its result screen, or "Einde" during the test.
CREATE FUNCTION tellura.end_attempt(p_attempt uuid)
RETURNS TABLE (points integer, max_points integer)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    UPDATE tellura.attempt SET ended = now(), ended_by = session_user
     WHERE id = p_attempt AND login = session_user AND ended IS NULL;
    IF NOT FOUND AND NOT EXISTS (SELECT 1 FROM tellura.attempt
                                  WHERE id = p_attempt AND login = session_user) THEN
        RAISE EXCEPTION 'no such attempt' USING ERRCODE = 'TLA06';
    END IF;
    RETURN QUERY SELECT r.points, r.max_points FROM tellura.attempt_result r
                  WHERE r.attempt = p_attempt;
END
$$;

-- Which of the two roles this login has: 'docent', 'leerling' or ''.
CREATE FUNCTION tellura.my_role() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN pg_has_role(session_user, 'tellura_docent', 'MEMBER') THEN 'docent'
                WHEN pg_has_role(session_user, 'tellura_leerling', 'MEMBER') THEN 'leerling'
                ELSE '' END
$$;

-- The teacher's calls.

-- Registers a test with its key: `p_items` is a JSON array with, per question of the printed
-- test, {"item", "theme", "kind", "correct", "first", "second", "mistakes": [{"key", "value"}]}.
CREATE FUNCTION tellura.register_test(p_code text, p_seed bigint, p_themes integer[],
                                      p_nivo integer, p_questions integer, p_opens timestamptz,
                                      p_closes timestamptz, p_items jsonb)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
BEGIN
    IF jsonb_typeof(p_items) IS DISTINCT FROM 'array'
       OR jsonb_array_length(p_items) <> p_questions THEN
        RAISE EXCEPTION 'the key does not fit the test' USING ERRCODE = '22023';
    END IF;
    INSERT INTO tellura.test (code, seed, themes, nivo, questions, opens, closes)
    VALUES (p_code, p_seed, p_themes, p_nivo, p_questions, p_opens, p_closes);
    INSERT INTO tellura.test_item (code, item, theme, kind, correct, points_first, points_second)
    SELECT p_code, (e->>'item')::integer, (e->>'theme')::integer, (e->>'kind')::integer,
           (e->>'correct')::bigint, (e->>'first')::integer, (e->>'second')::integer
      FROM jsonb_array_elements(p_items) e;
    IF (SELECT count(*) FROM tellura.test_item WHERE code = p_code) <> p_questions
       OR EXISTS (SELECT 1 FROM tellura.test_item WHERE code = p_code AND item > p_questions) THEN
        RAISE EXCEPTION 'the key does not fit the test' USING ERRCODE = '22023';
    END IF;
    INSERT INTO tellura.test_mistake (code, item, mistake, value)
    SELECT DISTINCT p_code, (e->>'item')::integer, m->>'key', (m->>'value')::bigint
      FROM jsonb_array_elements(p_items) e, jsonb_array_elements(e->'mistakes') m;
END
$$;

-- Opens, extends or closes a test: its hours from `p_opens` to `p_closes`.
CREATE FUNCTION tellura.set_test_hours(p_code text, p_opens timestamptz, p_closes timestamptz)
RETURNS boolean
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    UPDATE tellura.test SET opens = p_opens, closes = greatest(p_opens, p_closes)
     WHERE code = p_code RETURNING true
$$;

-- One more attempt for a login that has ended its attempts at this test.
CREATE FUNCTION tellura.allow_retake(p_code text, p_login name) RETURNS boolean
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO tellura.allowed_retake (code, login)
    SELECT p_code, p_login
     WHERE (SELECT count(*) FROM tellura.attempt WHERE code = p_code AND login = p_login)
         > (SELECT count(*) FROM tellura.allowed_retake WHERE code = p_code AND login = p_login)
    RETURNING true
$$;

-- The teacher ends an attempt that was broken off.
CREATE FUNCTION tellura.end_attempt_for(p_attempt uuid) RETURNS boolean
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    UPDATE tellura.attempt SET ended = now(), ended_by = session_user
     WHERE id = p_attempt AND ended IS NULL RETURNING true
$$;

-- A line of the class list: who a login is.
CREATE FUNCTION tellura.set_pupil(p_login name, p_name text, p_klas text) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    INSERT INTO tellura.pupil (login, name, klas) VALUES (p_login, p_name, p_klas)
    ON CONFLICT (login) DO UPDATE SET name = excluded.name, klas = excluded.klas,
        listed = now(), listed_by = session_user
$$;

-- Deletes everything of one pupil by the server's own name key: the rows of version 1, the
-- attempts given under that name or of a login the class list gives that name, and the line
-- of the class list. Returns how many results went.
CREATE FUNCTION tellura.forget(p_name_key text) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    removed integer;
    attempts integer;
BEGIN
    DELETE FROM tellura.series
     WHERE name_key = p_name_key OR tellura.name_key(name) = p_name_key;
    GET DIAGNOSTICS removed = ROW_COUNT;
    DELETE FROM tellura.answer
     WHERE name_key = p_name_key OR tellura.name_key(name) = p_name_key;
    DELETE FROM tellura.retake WHERE name_key = p_name_key;
    DELETE FROM tellura.attempt a
     WHERE tellura.name_key(a.name_given) = p_name_key
        OR a.login IN (SELECT login FROM tellura.pupil WHERE tellura.name_key(name) = p_name_key);
    GET DIAGNOSTICS attempts = ROW_COUNT;
    DELETE FROM tellura.allowed_retake r
     WHERE r.login IN (SELECT login FROM tellura.pupil WHERE tellura.name_key(name) = p_name_key);
    DELETE FROM tellura.pupil WHERE tellura.name_key(name) = p_name_key;
    RETURN removed + attempts;
END
$$;

-- Each call runs within its own limits, whatever the session asked for.
ALTER FUNCTION tellura.begin_attempt(text, text, text) SET statement_timeout = '5s';
ALTER FUNCTION tellura.hand_in(uuid, integer, integer, bigint, timestamptz, boolean)
    SET statement_timeout = '5s';
ALTER FUNCTION tellura.end_attempt(uuid) SET statement_timeout = '5s';

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA tellura FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA tellura FROM PUBLIC;
REVOKE ALL ON ALL TABLES IN SCHEMA tellura FROM tellura_leerling;
GRANT EXECUTE ON FUNCTION tellura.schema_version(), tellura.my_role()
    TO tellura_leerling, tellura_docent;
GRANT EXECUTE ON FUNCTION
    tellura.begin_attempt(text, text, text),
    tellura.hand_in(uuid, integer, integer, bigint, timestamptz, boolean),
    tellura.end_attempt(uuid)
    TO tellura_leerling;
GRANT EXECUTE ON FUNCTION
    tellura.register_test(text, bigint, integer[], integer, integer, timestamptz, timestamptz,
                          jsonb),
    tellura.set_test_hours(text, timestamptz, timestamptz),
    tellura.allow_retake(text, name),
    tellura.end_attempt_for(uuid),
    tellura.set_pupil(name, text, text),
    tellura.forget(text),
    tellura.valid_person_text(text, boolean),
    tellura.name_key(text)
    TO tellura_docent;
GRANT SELECT ON tellura.test, tellura.test_item, tellura.test_mistake, tellura.pupil,
    tellura.attempt, tellura.try, tellura.allowed_retake, tellura.judged,
    tellura.attempt_result TO tellura_docent;
-- The rows of version 1 stay readable; teachers no longer add retakes there.
REVOKE INSERT ON tellura.retake FROM tellura_docent;

UPDATE tellura.schema_version SET version = 2;

COMMIT;
