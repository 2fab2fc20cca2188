#include "data/PostgresListTriggers.h"

namespace PostgresListTriggers {

QStringList createStatements()
{
    return {
        // Tells a value on a channel, counting in a setting that ends with the transaction:
        // past the most values told, one empty payload stands for all the others.
        QStringLiteral(
            "CREATE FUNCTION form337_tell(channel TEXT, payload TEXT) RETURNS VOID "
            "LANGUAGE plpgsql AS $$ "
            "DECLARE "
            "  counter TEXT := 'form337.told_' || channel; "
            "  told INTEGER := coalesce(nullif(current_setting(counter, true), ''), '0')::INTEGER "
            "                  + 1; "
            "BEGIN "
            "  IF told > %1 + 1 THEN RETURN; END IF; "
            "  PERFORM set_config(counter, told::TEXT, true); "
            "  PERFORM pg_notify(channel, CASE WHEN told > %1 THEN '' ELSE payload END); "
            "END $$")
            .arg(kMostValuesTold),
        // A mark is told when no other stored form holds it (compared as the list compares
        // it, without regard to case), through the index of the marks.
        QStringLiteral(
            "CREATE FUNCTION form337_tell_new_mark() RETURNS TRIGGER LANGUAGE plpgsql AS $$ "
            "BEGIN "
            "  IF NOT EXISTS (SELECT 1 FROM \"Form\" WHERE \"RegNum\" = NEW.\"RegNum\" "
            "                 AND \"RecordId\" <> NEW.\"RecordId\") THEN "
            "    PERFORM form337_tell('%1', NEW.\"RegNum\"); "
            "  END IF; "
            "  RETURN NULL; "
            "END $$")
            .arg(QLatin1String(kMarksChannel)),
        QStringLiteral("CREATE TRIGGER \"Form_tell_new_mark\" AFTER INSERT ON \"Form\" FOR EACH "
                       "ROW WHEN (NEW.\"RegNum\" <> '') EXECUTE FUNCTION form337_tell_new_mark()"),
        QStringLiteral("CREATE TRIGGER \"Form_tell_changed_mark\" AFTER UPDATE OF \"RegNum\" ON "
                       "\"Form\" FOR EACH ROW WHEN (NEW.\"RegNum\" <> '' AND NEW.\"RegNum\" IS "
                       "DISTINCT FROM OLD.\"RegNum\") EXECUTE FUNCTION form337_tell_new_mark()"),
        QStringLiteral(
            "CREATE FUNCTION form337_tell_aircraft() RETURNS TRIGGER LANGUAGE plpgsql AS $$ "
            "BEGIN "
            "  PERFORM form337_tell('%1', json_build_array(NEW.\"Make\", NEW.\"Model\")::TEXT); "
            "  RETURN NULL; "
            "END $$")
            .arg(QLatin1String(kAircraftChannel)),
        QStringLiteral("CREATE TRIGGER \"aircraft_tell\" AFTER INSERT OR UPDATE OF \"Make\", "
                       "\"Model\" ON \"aircraft\" FOR EACH ROW WHEN (NEW.\"Make\" <> '') EXECUTE "
                       "FUNCTION form337_tell_aircraft()"),
        // Whole tables read again: once per statement, whatever it changed; the server
        // tells the same notice once per transaction.
        QStringLiteral("CREATE FUNCTION form337_tell_table() RETURNS TRIGGER LANGUAGE plpgsql AS "
                       "$$ BEGIN PERFORM pg_notify(TG_ARGV[0], ''); RETURN NULL; END $$"),
        QStringLiteral("CREATE TRIGGER \"Agents_tell\" AFTER INSERT OR UPDATE OR DELETE OR "
                       "TRUNCATE ON \"Agents\" FOR EACH STATEMENT EXECUTE FUNCTION "
                       "form337_tell_table('%1')")
            .arg(QLatin1String(kInspectorsChannel)),
        QStringLiteral("CREATE TRIGGER \"Agency_tell\" AFTER INSERT OR UPDATE OR DELETE OR "
                       "TRUNCATE ON \"Agency\" FOR EACH STATEMENT EXECUTE FUNCTION "
                       "form337_tell_table('%1')")
            .arg(QLatin1String(kAgencyChannel)),
    };
}

}  // namespace PostgresListTriggers
