/*
 * Asks for the user's e-mail address and name when one of them is missing, keeps them with the
 * user data and uses them to set up the academy access. OpenAkademieVideo looks for a stored
 * access first. Without one it goes through AskKontaktdaten, which loads, asks, trims and stores,
 * and then requests the access and opens the page. UserSettings is the shared state behind loading
 * and storing; a change to it lasts only once WriteUserData has run.
 */
#include "online/Kontaktdaten.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Sanduhr.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "online/ServiceDienste.h"

#include <optional>

std::function<bool(const QString&, const QStringList&, QStringList&)> MehrfachEingabeHook;

QString LirboSettingsKey()
{
    return QStringLiteral("\\Software\\Pelvin\\Lirbo");
}

QString TrimSteuerzeichen(const QString& text)
{
    // Each loop is bounded by the other end, so a text of blanks alone leaves a equal to b and
    // gives an empty text. "\t Anna \r" has 8 characters: a stops at 2, b at 6, and mid(2, 4)
    // gives "Anna".
    qsizetype a = 0, b = text.size();
    while (a < b && text.at(a).unicode() <= 0x20)
        ++a;
    while (b > a && text.at(b - 1).unicode() <= 0x20)
        --b;
    return text.mid(a, b - a);
}

QStringList LoadKontaktdaten()
{
    const RAnwender& u = UserSettings;
    return {u.AnwenderEMail.isEmpty() ? u.EMail : u.AnwenderEMail, u.Vorname, u.Name};
}

void StoreKontaktdaten(const QStringList& werte)
{
    if (werte.size() < 3)
        return;
    RAnwender& u = UserSettings;
    // The company address stays; the user's own goes beside it.
    (u.EMail.isEmpty() ? u.EMail : u.AnwenderEMail) = werte[0];
    if (u.Vorname.isEmpty())
        u.Vorname = werte[1];
    if (u.Name.isEmpty())
        u.Name = werte[2];
    WriteUserData();
}

bool AskKontaktdaten(const QString& erklaerung, QStringList& werte)
{
    werte = LoadKontaktdaten();
    if (!werte[0].isEmpty() && !werte[1].isEmpty() && !werte[2].isEmpty())
        return true;
    JournalMessageDlg(erklaerung, TMsgDlgType::mtInformation, mbOK);
    QStringList eingabe = werte;
    const QStringList prompts{Translate(QStringLiteral("E-Mail")), Translate(QStringLiteral("Vorname")),
                              Translate(QStringLiteral("Nachname"))};
    if (!MehrfachEingabeHook || !MehrfachEingabeHook(Translate(QStringLiteral("Deine Angaben")), prompts, eingabe))
        return false;
    // The box may hand back fewer fields than it was asked for. Padding keeps the callers' access
    // to werte[0] up to werte[2] within bounds.
    while (eingabe.size() < 3)
        eingabe << QString();
    for (QString& w : eingabe)
        w = TrimSteuerzeichen(w);
    werte = eingabe.mid(0, 3);
    StoreKontaktdaten(werte);
    return true;
}

void OpenAkademieVideo(const QString& adresse)
{
    std::optional<QString> zugang;
    {
        TRegistry reg;
        if (reg.OpenKeyReadOnly(LirboSettingsKey()))
            zugang = reg.ReadString(QStringLiteral("AkademieZugang"));
    }
    if (!zugang || zugang->isEmpty()) {
        QStringList werte;
        if (!AskKontaktdaten(Translate(QStringLiteral("Die Videos liegen in der Lirbo-Akademie. Für Deinen kostenlosen "
                                                      "Zugang brauchen wir einmalig Deine E-Mail-Adresse und Deinen "
                                                      "Namen.")),
                             werte))
            return;
        bool neu = false;
        QString meldung;
        bool ok = false;
        {
            // The block limits warten to the request, so it is gone before the message box opens.
            TSanduhr warten;
            ok = RequestAkademieZugang(werte[0], werte[1], werte[2], neu, meldung);
            // The stored address is the mark that the access exists. It is written only after a
            // granted request, so after a failed one the next video requests it again. The page
            // itself opens in both cases.
            if (ok) {
                TRegistry reg;
                if (reg.OpenKey(LirboSettingsKey(), true))
                    reg.WriteString(QStringLiteral("AkademieZugang"), werte[0].toLower());
            }
        }
        if (!meldung.isEmpty())
            JournalMessageDlg(meldung, TMsgDlgType::mtInformation, mbOK);
    }
    // Addresses come from server answers: nothing but http and https opens.
    OpenUrlChecked(QUrl(adresse, QUrl::StrictMode));
}
