-- Tellura Bovenbouw on the school's server, version 3: the name key folds every form of one
-- mark into one, as the program does: "d'Hondt" and "d’Hondt" (and "‐" and "-") are one pupil,
-- for a second attempt as for forgetting.
--
-- A new database gets version 1 (tellura-server.sql), then 2 (tellura-server-2.sql), then this
-- file. A database of version 1 or 2 is brought up to date, as its owner, keeping every row,
-- with the upgrade the program prints, which applies the steps it still needs:
--
--   tellura --database-upgrade > tellura-upgrade.sql
--   psql -v ON_ERROR_STOP=1 -d tellura -f tellura-upgrade.sql
--
-- No row is changed, merged or deleted. The rows of version 1 keep the name_key their
-- pupils' computers sent; every lookup (a retake, forgetting a pupil) now folds the name with
-- tellura.name_key(), so names whose keys now fall together are found together, and the rows
-- stay as they were for the teachers to read. The upgrade counts such names on the class list
-- (never naming them) so that the administrator can look: two logins whose names now share a
-- key keep their own attempts, since the server's attempts go by login.

BEGIN;

DO $$
DECLARE
    v integer := (SELECT max(version) FROM tellura.schema_version);
BEGIN
    IF v IS DISTINCT FROM 2 THEN
        RAISE EXCEPTION 'this step brings a Tellura database of version 2 to version 3; this one has version %', v
            USING HINT = 'tellura --database-upgrade upgrades version 1 or 2; a database of version 3 is up to date';
    END IF;
END
$$;

-- The key names are compared by, as the program makes it (series/pupil.cpp): NFC, blanks made
-- single and trimmed, every form of an apostrophe and of a hyphen made the plain one, small
-- letters as ICU makes them, and the small letters with a second form (final sigma, micro
-- sign, long s, ...) made the usual one.
CREATE OR REPLACE FUNCTION tellura.name_key(p text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp
AS $$
    SELECT translate(
        lower(translate(
            btrim(regexp_replace(normalize(p, NFC),
                                 '[\u0009-\u000d\u0020\u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+',
                                 ' ', 'g'), ' '),
            E'\u2019\u2018\u201b\u02bc\u0060\u00b4\u2032\uff07\u2010\u2011\u2012\u2013\u2014\u2015\u2212\ufe63\uff0d',
            repeat('''', 8) || repeat('-', 9)) COLLATE "und-x-icu"),
        E'\u00b5\u017f\u0345\u03c2\u03d0\u03d1\u03d5\u03d6\u03f0\u03f1\u03f5\u1c80\u1c81\u1c82\u1c83\u1c84\u1c85\u1c86\u1c87\u1c88\u1e9b',
        E'\u03bc\u0073\u03b9\u03c3\u03b2\u03b8\u03c6\u03c0\u03ba\u03c1\u03b5\u0432\u0434\u043e\u0441\u0442\u0442\u044a\u0463\ua64b\u1e61')
$$;

-- Deletes everything of one pupil by the server's own name key, as in version 2, with the
-- retakes of version 1 found by their folded key too.
CREATE OR REPLACE FUNCTION tellura.forget(p_name_key text) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
    k text := tellura.name_key(p_name_key);
    removed integer;
    attempts integer;
BEGIN
    DELETE FROM tellura.series
     WHERE name_key = k OR tellura.name_key(name_key) = k OR tellura.name_key(name) = k;
    GET DIAGNOSTICS removed = ROW_COUNT;
    DELETE FROM tellura.answer
     WHERE name_key = k OR tellura.name_key(name_key) = k OR tellura.name_key(name) = k;
    DELETE FROM tellura.retake WHERE tellura.name_key(name_key) = k;
    DELETE FROM tellura.attempt a
     WHERE tellura.name_key(a.name_given) = k
        OR a.login IN (SELECT login FROM tellura.pupil WHERE tellura.name_key(name) = k);
    GET DIAGNOSTICS attempts = ROW_COUNT;
    DELETE FROM tellura.allowed_retake r
     WHERE r.login IN (SELECT login FROM tellura.pupil WHERE tellura.name_key(name) = k);
    DELETE FROM tellura.pupil WHERE tellura.name_key(name) = k;
    RETURN removed + attempts;
END
$$;

-- The logins on the class list whose name now shares its key with a name it did not share it
-- with before (the key of version 2 written out): counted, never named.
DO $$
DECLARE
    shared integer;
BEGIN
    SELECT count(*) INTO shared FROM tellura.pupil p
     WHERE EXISTS (SELECT 1 FROM tellura.pupil o
                    WHERE tellura.name_key(o.name) = tellura.name_key(p.name)
                      AND lower(btrim(regexp_replace(o.name, '\s+', ' ', 'g')) COLLATE "und-x-icu")
                          <> lower(btrim(regexp_replace(p.name, '\s+', ' ', 'g')) COLLATE "und-x-icu"));
    IF shared > 0 THEN
        -- Each keeps its own attempts; see them with: SELECT login, name FROM tellura.pupil
        -- WHERE tellura.name_key(name) IN (SELECT tellura.name_key(name) FROM tellura.pupil
        -- GROUP BY 1 HAVING count(DISTINCT name) > 1);
        RAISE NOTICE '% logins on the class list have a name whose key another name now shares (see tellura-server-3.sql)', shared;
    END IF;
END
$$;

UPDATE tellura.schema_version SET version = 3;

COMMIT;
