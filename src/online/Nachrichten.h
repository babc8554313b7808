#pragma once
// The maker's news at start: at most five unconfirmed items from
// "Nachrichten.json" of the data tree, shown once per start until the user
// confirms them; the ids of confirmed items are kept in "user.ini".

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class QFont;

inline constexpr int kMaxNachrichten = 5;
// A news file is a few kilobytes; a larger one is not read.
inline constexpr qint64 kMaxNachrichtenBytes = 256 * 1024;

struct TNachricht {
    qint32 id = 0;
    QString titel{}, text{}, link{}, link_text{};
};
using TNachrichten = std::vector<TNachricht>;

// BaseFolder + "Tegmora/Nachrichten.json".
QString NachrichtenDatei();
// The news text; empty when missing, unreadable or too large.
QByteArray LeseNachrichtenQuelle();

bool IstGelesen(const QString& liste, qint32 id);
// The list without blanks with the shown ids appended that are not in it.
QString GelesenAnhaengen(const QString& liste, const TNachrichten& gezeigt);
// True when "bis" names a valid day before `heute`.
bool Abgelaufen(const QString& bis, const QDate& heute);
// The items to show, in file order; nothing for text that is no JSON array.
TNachrichten WaehleNachrichten(const QByteArray& json, const QString& gelesen, const QDate& heute);

// The dialog; true when the user pressed "Gelesen". Unset: nothing is shown.
extern std::function<bool(const TNachrichten&)> NachrichtenDialogHook;
// Never raises.
void ShowNachrichten();

// The height a text needs in the font wrapped at the width (rows of "Ägy" + 2).
int GetTextHoehe(const QFont& font, const QString& text, int breite);
