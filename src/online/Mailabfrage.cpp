/*
 * Keeps the state of the mail sign-up in one stored text and changes it through the service calls.
 * An empty text means that nothing has happened yet, "offen" a failed try, "abgelehnt" a sign-off,
 * and "angefragt:" with the address a sign-up. MailabfrageEintragen and MailabfrageAbmelden write
 * the state only after the server's answer; the menu text and the start offer are derived from it.
 */
#include "online/Mailabfrage.h"

#include "foundation/Languages.h"
#include "foundation/Sanduhr.h"
#include "foundation/SettingsStore.h"
#include "online/Kontaktdaten.h"
#include "online/ServiceDienste.h"

namespace {

const QString kStand = QStringLiteral("MailabfrageStand");
const QString kAngefragt = QStringLiteral("angefragt:");

QString MeldungOderNichtErreichbar(const QString& meldung)
{
    return meldung.isEmpty() ? ServerNichtErreichbarText() : meldung;
}

} // namespace

QString MailabfrageStand()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(LirboSettingsKey()))
        return {};
    return reg.ReadString(kStand).value_or(QString());
}

void SetMailabfrageStand(const QString& stand)
{
    TRegistry reg;
    if (reg.OpenKey(LirboSettingsKey(), true))
        reg.WriteString(kStand, stand);
}

void SetMailabfrageStandWennLeer(const QString& stand)
{
    // A failed try must not overwrite a sign-up, because its text holds the address needed for
    // signing off.
    if (MailabfrageStand().isEmpty())
        SetMailabfrageStand(stand);
}

bool MailabfrageAngemeldet()
{
    return MailabfrageStand().startsWith(kAngefragt);
}

bool MailadressePlausibel(const QString& adresse)
{
    if (adresse.contains(QLatin1Char(' ')))
        return false;
    const qsizetype at = adresse.indexOf(QLatin1Char('@'));
    if (at <= 0)
        return false;
    const QString domain = adresse.mid(at + 1);
    if (domain.contains(QLatin1Char('@')))
        return false;
    const qsizetype punkt = domain.lastIndexOf(QLatin1Char('.'));
    return punkt > 0 && punkt < domain.size() - 1;
}

QString MailabfrageMenueText()
{
    return MailabfrageAngemeldet() ? Translate(QStringLiteral("Infos zu neuen Versionen abbestellen …"))
                                   : Translate(QStringLiteral("Infos zu neuen Versionen …"));
}

bool MailabfrageStartErlaubt(const QStringList& argumente)
{
    if (!MailabfrageStand().isEmpty())
        return false;
    // Counting starts at 1 because the first argument is the program itself.
    for (qsizetype i = 1; i < argumente.size(); ++i)
        if (argumente[i].startsWith(QLatin1String("--")))
            return false;
    // An unset variable reads as an empty text, which differs from "aus" and so permits the offer.
    return qEnvironmentVariable("LIRBO_MAILABFRAGE").compare(QLatin1String("aus"), Qt::CaseInsensitive) != 0;
}

TAnmeldeErgebnis MailabfrageEintragen(const QString& email, const QString& vorname, const QString& nachname,
                                      const QString& quelle, QString& meldung)
{
    meldung.clear();
    const QString mail = TrimSteuerzeichen(email), vor = TrimSteuerzeichen(vorname), nach = TrimSteuerzeichen(nachname);
    // Both checks come before the request, so a typing error neither reaches the server nor
    // changes the stored state.
    if (!MailadressePlausibel(mail)) {
        meldung = Translate(QStringLiteral("Bitte prüfe die Mailadresse."));
        return TAnmeldeErgebnis::AdresseUngueltig;
    }
    if (vor.isEmpty() || nach.isEmpty()) {
        meldung = Translate(QStringLiteral("Bitte trag Deinen Vornamen und Deinen Nachnamen ein."));
        return TAnmeldeErgebnis::NameFehlt;
    }
    bool bereits = false;
    QString antwort;
    bool ok = false;
    {
        TSanduhr warten;
        ok = UpdateInfoAnmelden(mail, vor, nach, quelle, bereits, antwort);
    }
    if (!ok) {
        SetMailabfrageStandWennLeer(QStringLiteral("offen"));
        meldung = MeldungOderNichtErreichbar(antwort);
        return TAnmeldeErgebnis::Fehlgeschlagen;
    }
    // From here on the state carries the address, in the form that MailabfrageAbmelden cuts apart
    // again.
    SetMailabfrageStand(kAngefragt + mail.toLower());
    StoreKontaktdaten({mail, vor, nach});
    meldung = bereits && !antwort.isEmpty()
        ? antwort
        : Translate(QStringLiteral(
              "Fast geschafft: Wir haben Dir eine Mail geschickt. Bitte bestätige darin Deine Adresse."));
    return TAnmeldeErgebnis::Angemeldet;
}

bool MailabfrageAbmelden(QString& meldung)
{
    const QString adresse = MailabfrageStand().mid(kAngefragt.size());
    QString antwort;
    bool ok = false;
    {
        TSanduhr warten;
        ok = UpdateInfoAbmelden(adresse, antwort);
    }
    if (!ok) {
        // The state stays as it was, so the address is still there for another try.
        meldung = MeldungOderNichtErreichbar(antwort);
        return false;
    }
    SetMailabfrageStand(QStringLiteral("abgelehnt"));
    meldung = Translate(QStringLiteral("Du bekommst keine Infos zu neuen Versionen mehr."));
    return true;
}
