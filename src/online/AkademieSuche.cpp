/*
 * Forwards calls for the academy search and its bookmark list to functions installed at run time,
 * so callers need no link to the windows. An empty hook makes a call do nothing, except in
 * ShowPostfach, which shows a message instead.
 */
#include "online/AkademieSuche.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"

std::function<void(const QString&)> ShowAkademieSucheHook;

bool AkademieSucheVerfuegbar()
{
    return bool(ShowAkademieSucheHook);
}

void ShowAkademieSuche(const QString& suchtext)
{
    if (ShowAkademieSucheHook)
        ShowAkademieSucheHook(suchtext);
}

std::function<void()> ShowPostfachHook;
std::function<void(const std::function<void(int neu)>& melden)> StartePostfachZaehlerHook;

void ShowPostfach()
{
    if (ShowPostfachHook) {
        ShowPostfachHook();
        return;
    }
    JournalMessageDlg(Translate(QStringLiteral("Die gemerkten Treffer der Wissensakademie sind in dieser Programmversion "
                                               "noch nicht verfügbar.")),
                      TMsgDlgType::mtInformation, mbOK);
}

// Without a hook, melden is dropped and never called, so callers must not wait for a first count.
void StartePostfachZaehler(const std::function<void(int neu)>& melden)
{
    if (StartePostfachZaehlerHook)
        StartePostfachZaehlerHook(melden);
}
