-- SPDX-License-Identifier: GPL-3.0-or-later
-- Telvarin: das Übungsprotokoll einer Schule auf PostgreSQL (ab Version 15).
--
-- Auszuführen einmal von der Verwalterin oder dem Verwalter des Servers als
-- Superuser in der leeren Datenbank des Protokolls:
--
--   sudo -u postgres createdb telvarin
--   sudo -u postgres psql -v ON_ERROR_STOP=1 -d telvarin -f telvarin-schule.sql
--
-- Das Skript legt an:
--   * die Gruppenrollen telvarin_schueler (alle Schülerinnen und Schüler),
--     telvarin_lehrkraft (alle Lehrkräfte) und telvarin_admin (wer Klassen,
--     Anmeldungen und Löschungen verwaltet); keine von ihnen kann sich selbst
--     anmelden, die Anmeldungen sind Mitglieder;
--   * die Rolle telvarin_eigner, der die Tabellen gehören (ohne Anmeldung, damit
--     die Zeilensicherheit für jede Anmeldung gilt, auch für die Verwaltung);
--   * das Schema telvarin mit den Tabellen klasse, schueler, lehrkraft_klasse,
--     spiel, spielende und zug;
--   * die Regeln der Zeilensicherheit (row level security):
--       - eine Schülerin fügt Zeilen nur unter ihrer eigenen Anmeldung
--         (session_user) ein und liest nur ihre eigenen Zeilen; ändern und
--         löschen darf sie nichts;
--       - eine Lehrkraft liest die Zeilen der Schülerinnen und Schüler der
--         Klassen, die ihr zugeordnet sind, und sonst nichts;
--       - nur telvarin_admin löscht;
--   * die Verwaltungsfunktionen klasse_anlegen, schueler_anlegen,
--     lehrkraft_zuordnen, schueler_loeschen, klasse_loeschen und
--     protokoll_loeschen_vor (nur für telvarin_admin).
--
-- Kein Passwort steht in diesem Skript oder in der tessik.cfg der Rechner: die
-- Anmeldung geschieht über Kerberos (GSSAPI), peer oder die eigene ~/.pgpass
-- jeder Schülerin (siehe einrichten.md).

BEGIN;

-- Die Rollen (einmal je Server; ein zweiter Lauf lässt vorhandene stehen).
DO $rollen$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'telvarin_schueler') THEN
    CREATE ROLE telvarin_schueler NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'telvarin_lehrkraft') THEN
    CREATE ROLE telvarin_lehrkraft NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'telvarin_admin') THEN
    CREATE ROLE telvarin_admin NOLOGIN;
  END IF;
  -- Der Eigner legt über die Verwaltungsfunktionen Anmeldungen an (CREATEROLE),
  -- kann sich aber selbst nicht anmelden.
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'telvarin_eigner') THEN
    CREATE ROLE telvarin_eigner NOLOGIN CREATEROLE;
  END IF;
END
$rollen$;

-- Niemand außer den Rollen des Protokolls erreicht diese Datenbank.
DO $zugang$
BEGIN
  EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
  EXECUTE format('GRANT CONNECT ON DATABASE %I TO telvarin_schueler, telvarin_lehrkraft, '
                 'telvarin_admin', current_database());
END
$zugang$;
REVOKE ALL ON SCHEMA public FROM PUBLIC;

CREATE SCHEMA telvarin AUTHORIZATION telvarin_eigner;
REVOKE ALL ON SCHEMA telvarin FROM PUBLIC;
GRANT USAGE ON SCHEMA telvarin TO telvarin_schueler, telvarin_lehrkraft, telvarin_admin;
SET search_path = telvarin, pg_catalog;
SET ROLE telvarin_eigner;

-- Die Klassen, etwa '7b'.
CREATE TABLE klasse (
  name text PRIMARY KEY CHECK (name <> '')
);

-- Jede Schülerin und jeder Schüler mit der Anmeldung (dem Namen der
-- Datenbankrolle, gleich dem Anmeldenamen am Rechner) und der Klasse.
CREATE TABLE schueler (
  anmeldung text PRIMARY KEY CHECK (anmeldung <> ''),
  klasse    text NOT NULL REFERENCES klasse (name) ON UPDATE CASCADE
);

-- Welche Lehrkraft (Anmeldung) welche Klasse sieht.
CREATE TABLE lehrkraft_klasse (
  lehrkraft text NOT NULL CHECK (lehrkraft <> ''),
  klasse    text NOT NULL REFERENCES klasse (name) ON UPDATE CASCADE ON DELETE CASCADE,
  PRIMARY KEY (lehrkraft, klasse)
);

-- Ein Spiel, wie es beginnt. Die id macht der Rechner der Schülerin; ein
-- zweites Senden derselben id wird nicht gespeichert.
CREATE TABLE spiel (
  id           text PRIMARY KEY CHECK (id ~ '^[0-9a-f]{32}$'),
  anmeldung    text NOT NULL DEFAULT session_user,
  beginn       timestamptz NOT NULL,
  beginn_versatz_min integer NOT NULL,
  beginn_zeitzone    text NOT NULL,
  art          integer NOT NULL,
  gegner       text NOT NULL CHECK (gegner IN ('person', 'computer')),
  kuerzen      boolean NOT NULL,
  bedenkzeit_s integer NOT NULL,
  eingang      timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX spiel_anmeldung ON spiel (anmeldung);

-- Das Ende eines Spiels als eigene Zeile: Schülerinnen ändern keine Zeile,
-- sie fügen nur hinzu. Ein verlassenes Spiel hat kein Ende. (Ohne
-- Fremdschlüssel wie zug.spiel: eine Zeile, deren Spiel fehlt, hielte sonst
-- alles auf, was nach ihr wartet.)
CREATE TABLE spielende (
  id        text PRIMARY KEY,
  anmeldung text NOT NULL DEFAULT session_user,
  ende      timestamptz NOT NULL,
  ende_versatz_min integer NOT NULL,
  ende_zeitzone    text NOT NULL,
  sieger    integer CHECK (sieger IN (1, 2))
);

-- Ein Zug: die Aufgabe und was die Schülerin damit tat.
CREATE TABLE zug (
  id              text PRIMARY KEY CHECK (id ~ '^[0-9a-f]{32}$'),
  anmeldung       text NOT NULL DEFAULT session_user,
  spiel           text NOT NULL,
  nr              integer NOT NULL,
  zeit            timestamptz NOT NULL,
  utc_versatz_min integer NOT NULL,
  zeitzone        text NOT NULL,
  tag             date NOT NULL,  -- der Tag in der Ortszeit der Schülerin
  anmeldename     text NOT NULL,  -- wie das Spiel ihn meldet (leer für eine zweite Person)
  anzeigename     text NOT NULL,
  brett           integer NOT NULL CHECK (brett IN (1, 2)),
  art             integer NOT NULL,
  aufgabe         text NOT NULL,
  zahl1_ganze     integer NOT NULL,
  zahl1_zaehler   integer NOT NULL,
  zahl1_nenner    integer NOT NULL,
  op              text NOT NULL,
  zahl2_ganze     integer NOT NULL,
  zahl2_zaehler   integer NOT NULL,
  zahl2_nenner    integer NOT NULL,
  bildart         integer,
  loesung_ganze   integer NOT NULL,
  loesung_zaehler integer NOT NULL,
  loesung_nenner  integer NOT NULL,
  handlung        text NOT NULL CHECK (handlung IN ('gedrueckt', 'gepasst', 'zeit', 'hilfe')),
  wert_ganze      integer,
  wert_zaehler    integer,
  wert_nenner     integer,
  richtig         boolean,
  bedenkzeit_ms   integer NOT NULL,
  fehler          text,  -- der typische Fehler, den ein falscher Klick sicher zeigt (etwa nenner-addiert)
  eingang         bigserial NOT NULL  -- Reihenfolge des Eintreffens
);
CREATE INDEX zug_anmeldung_zeit ON zug (anmeldung, zeit);
CREATE INDEX zug_spiel ON zug (spiel);

-- Die Rechte der Gruppen. Schülerinnen: hinzufügen und lesen, nie ändern oder
-- löschen. Lehrkräfte: lesen. Verwaltung: alles.
GRANT SELECT, INSERT ON spiel, spielende, zug TO telvarin_schueler;
GRANT USAGE ON SEQUENCE zug_eingang_seq TO telvarin_schueler;
GRANT SELECT ON klasse, schueler, lehrkraft_klasse, spiel, spielende, zug TO telvarin_lehrkraft;
GRANT SELECT, INSERT, UPDATE, DELETE ON klasse, schueler, lehrkraft_klasse, spiel, spielende, zug
  TO telvarin_admin;
GRANT USAGE ON SEQUENCE zug_eingang_seq TO telvarin_admin;

-- Zeilensicherheit auf jeder Tabelle, auch für den Eigner (FORCE).
ALTER TABLE klasse ENABLE ROW LEVEL SECURITY;
ALTER TABLE klasse FORCE ROW LEVEL SECURITY;
ALTER TABLE schueler ENABLE ROW LEVEL SECURITY;
ALTER TABLE schueler FORCE ROW LEVEL SECURITY;
ALTER TABLE lehrkraft_klasse ENABLE ROW LEVEL SECURITY;
ALTER TABLE lehrkraft_klasse FORCE ROW LEVEL SECURITY;
ALTER TABLE spiel ENABLE ROW LEVEL SECURITY;
ALTER TABLE spiel FORCE ROW LEVEL SECURITY;
ALTER TABLE spielende ENABLE ROW LEVEL SECURITY;
ALTER TABLE spielende FORCE ROW LEVEL SECURITY;
ALTER TABLE zug ENABLE ROW LEVEL SECURITY;
ALTER TABLE zug FORCE ROW LEVEL SECURITY;

-- Die Anmeldungen der Schülerinnen und Schüler, die die angemeldete Lehrkraft
-- sehen darf. SECURITY DEFINER, damit die Regel nicht an den Regeln der
-- Zuordnungstabellen hängt; sie liest nur die Zuordnungen dieser Lehrkraft.
CREATE FUNCTION sichtbare_schueler() RETURNS SETOF text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = telvarin, pg_catalog
AS $$
  SELECT s.anmeldung
    FROM schueler s JOIN lehrkraft_klasse l ON l.klasse = s.klasse
   WHERE l.lehrkraft = session_user
$$;
REVOKE ALL ON FUNCTION sichtbare_schueler() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sichtbare_schueler() TO telvarin_lehrkraft;

-- Die Regeln der Protokolltabellen.
CREATE POLICY schueler_fuegt_hinzu ON spiel FOR INSERT TO telvarin_schueler
  WITH CHECK (anmeldung = session_user);
CREATE POLICY schueler_liest ON spiel FOR SELECT TO telvarin_schueler
  USING (anmeldung = session_user);
CREATE POLICY lehrkraft_liest ON spiel FOR SELECT TO telvarin_lehrkraft
  USING (anmeldung IN (SELECT sichtbare_schueler()));
CREATE POLICY admin_alles ON spiel FOR ALL TO telvarin_admin USING (true) WITH CHECK (true);

CREATE POLICY schueler_fuegt_hinzu ON spielende FOR INSERT TO telvarin_schueler
  WITH CHECK (anmeldung = session_user);
CREATE POLICY schueler_liest ON spielende FOR SELECT TO telvarin_schueler
  USING (anmeldung = session_user);
CREATE POLICY lehrkraft_liest ON spielende FOR SELECT TO telvarin_lehrkraft
  USING (anmeldung IN (SELECT sichtbare_schueler()));
CREATE POLICY admin_alles ON spielende FOR ALL TO telvarin_admin USING (true) WITH CHECK (true);

CREATE POLICY schueler_fuegt_hinzu ON zug FOR INSERT TO telvarin_schueler
  WITH CHECK (anmeldung = session_user);
CREATE POLICY schueler_liest ON zug FOR SELECT TO telvarin_schueler
  USING (anmeldung = session_user);
CREATE POLICY lehrkraft_liest ON zug FOR SELECT TO telvarin_lehrkraft
  USING (anmeldung IN (SELECT sichtbare_schueler()));
CREATE POLICY admin_alles ON zug FOR ALL TO telvarin_admin USING (true) WITH CHECK (true);

-- Klassen und Zuordnungen: die Lehrkraft sieht ihre Klassen und deren
-- Schülerinnen, die Verwaltung alles; Schülerinnen lesen hier nichts.
CREATE POLICY lehrkraft_liest ON klasse FOR SELECT TO telvarin_lehrkraft
  USING (name IN (SELECT klasse FROM lehrkraft_klasse WHERE lehrkraft = session_user));
CREATE POLICY admin_alles ON klasse FOR ALL TO telvarin_admin USING (true) WITH CHECK (true);
CREATE POLICY lehrkraft_liest ON schueler FOR SELECT TO telvarin_lehrkraft
  USING (anmeldung IN (SELECT sichtbare_schueler()));
CREATE POLICY admin_alles ON schueler FOR ALL TO telvarin_admin USING (true) WITH CHECK (true);
CREATE POLICY lehrkraft_liest ON lehrkraft_klasse FOR SELECT TO telvarin_lehrkraft
  USING (lehrkraft = session_user);
CREATE POLICY admin_alles ON lehrkraft_klasse FOR ALL TO telvarin_admin USING (true)
  WITH CHECK (true);
-- Die Funktionen des Eigners (sichtbare_schueler, die Verwaltung) lesen und
-- schreiben über diese Regel; er selbst kann sich nicht anmelden.
CREATE POLICY eigner_alles ON klasse FOR ALL TO telvarin_eigner USING (true) WITH CHECK (true);
CREATE POLICY eigner_alles ON schueler FOR ALL TO telvarin_eigner USING (true) WITH CHECK (true);
CREATE POLICY eigner_alles ON lehrkraft_klasse FOR ALL TO telvarin_eigner USING (true)
  WITH CHECK (true);

-- Verwaltung. Jede Funktion nimmt Namen nur als Werte und setzt sie mit
-- format(%I) als Bezeichner ein: kein Name ändert den Befehl.

-- Legt eine Klasse an (ein zweiter Aufruf ändert nichts).
CREATE FUNCTION klasse_anlegen(name text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = telvarin, pg_catalog
AS $$
  INSERT INTO klasse (name) VALUES (klasse_anlegen.name) ON CONFLICT DO NOTHING
$$;

-- Legt eine Schülerin an: die Datenbankrolle ihrer Anmeldung (falls es sie
-- noch nicht gibt, ohne Passwort) als Mitglied von telvarin_schueler, und ihre
-- Klasse. Ein zweiter Aufruf mit einer anderen Klasse versetzt sie.
CREATE FUNCTION schueler_anlegen(anmeldung text, klasse text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = telvarin, pg_catalog
AS $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = schueler_anlegen.anmeldung) THEN
    EXECUTE format('CREATE ROLE %I LOGIN', schueler_anlegen.anmeldung);
  END IF;
  EXECUTE format('GRANT telvarin_schueler TO %I', schueler_anlegen.anmeldung);
  INSERT INTO schueler (anmeldung, klasse)
    VALUES (schueler_anlegen.anmeldung, schueler_anlegen.klasse)
    ON CONFLICT ON CONSTRAINT schueler_pkey DO UPDATE SET klasse = excluded.klasse;
END
$$;

-- Ordnet einer Lehrkraft (ihrer Anmeldung) eine Klasse zu; legt ihre Rolle an,
-- falls es sie noch nicht gibt.
CREATE FUNCTION lehrkraft_zuordnen(anmeldung text, klasse text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = telvarin, pg_catalog
AS $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = lehrkraft_zuordnen.anmeldung) THEN
    EXECUTE format('CREATE ROLE %I LOGIN', lehrkraft_zuordnen.anmeldung);
  END IF;
  EXECUTE format('GRANT telvarin_lehrkraft TO %I', lehrkraft_zuordnen.anmeldung);
  INSERT INTO lehrkraft_klasse (lehrkraft, klasse)
    VALUES (lehrkraft_zuordnen.anmeldung, lehrkraft_zuordnen.klasse)
    ON CONFLICT DO NOTHING;
END
$$;

RESET ROLE;
-- Die Verwaltungsfunktionen löschen mit den Rechten der aufrufenden Anmeldung
-- (telvarin_admin); die Regeln lassen nur sie löschen.

-- Löscht eine Schülerin mit allen ihren Zeilen (die Rolle bleibt; sie gehört
-- zur Anmeldung der Schule). Gibt die Zahl der gelöschten Züge zurück.
CREATE FUNCTION telvarin.schueler_loeschen(anmeldung text) RETURNS bigint
  LANGUAGE plpgsql SET search_path = telvarin, pg_catalog
AS $$
DECLARE
  zuege bigint;
BEGIN
  DELETE FROM zug WHERE zug.anmeldung = schueler_loeschen.anmeldung;
  GET DIAGNOSTICS zuege = ROW_COUNT;
  DELETE FROM spielende WHERE spielende.anmeldung = schueler_loeschen.anmeldung;
  DELETE FROM spiel WHERE spiel.anmeldung = schueler_loeschen.anmeldung;
  DELETE FROM schueler WHERE schueler.anmeldung = schueler_loeschen.anmeldung;
  RETURN zuege;
END
$$;

-- Löscht eine Klasse mit ihren Schülerinnen und allen deren Zeilen.
CREATE FUNCTION telvarin.klasse_loeschen(name text) RETURNS bigint
  LANGUAGE plpgsql SET search_path = telvarin, pg_catalog
AS $$
DECLARE
  zuege bigint := 0;
  s text;
BEGIN
  FOR s IN SELECT anmeldung FROM schueler WHERE klasse = klasse_loeschen.name LOOP
    zuege := zuege + schueler_loeschen(s);
  END LOOP;
  DELETE FROM klasse WHERE klasse.name = klasse_loeschen.name;
  RETURN zuege;
END
$$;

-- Löscht alles, was vor einem Zeitpunkt geschah (etwa am Ende des Schuljahres).
CREATE FUNCTION telvarin.protokoll_loeschen_vor(grenze timestamptz) RETURNS bigint
  LANGUAGE plpgsql SET search_path = telvarin, pg_catalog
AS $$
DECLARE
  zuege bigint;
BEGIN
  DELETE FROM zug WHERE zeit < grenze;
  GET DIAGNOSTICS zuege = ROW_COUNT;
  DELETE FROM spielende WHERE ende < grenze
     AND NOT EXISTS (SELECT FROM zug WHERE zug.spiel = spielende.id);
  DELETE FROM spiel WHERE beginn < grenze
     AND NOT EXISTS (SELECT FROM zug WHERE zug.spiel = spiel.id)
     AND NOT EXISTS (SELECT FROM spielende WHERE spielende.id = spiel.id);
  RETURN zuege;
END
$$;

ALTER FUNCTION telvarin.schueler_loeschen(text) OWNER TO telvarin_eigner;
ALTER FUNCTION telvarin.klasse_loeschen(text) OWNER TO telvarin_eigner;
ALTER FUNCTION telvarin.protokoll_loeschen_vor(timestamptz) OWNER TO telvarin_eigner;

DO $verwaltung$
DECLARE
  f text;
BEGIN
  FOREACH f IN ARRAY ARRAY['klasse_anlegen(text)', 'schueler_anlegen(text, text)',
                           'lehrkraft_zuordnen(text, text)', 'schueler_loeschen(text)',
                           'klasse_loeschen(text)', 'protokoll_loeschen_vor(timestamptz)'] LOOP
    EXECUTE 'REVOKE ALL ON FUNCTION telvarin.' || f || ' FROM PUBLIC';
    EXECUTE 'GRANT EXECUTE ON FUNCTION telvarin.' || f || ' TO telvarin_admin';
  END LOOP;
END
$verwaltung$;

COMMIT;
