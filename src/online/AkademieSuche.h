#pragma once
// The knowledge search of the maker's academy: the calls on the API host,
// the search run of one worker thread and the rows a window shows. Its
// window belongs to the user interface, which installs it here; model code
// and the right-click help only call ShowAkademieSuche.

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QObject;

inline constexpr int kAkademieTimeoutMs = 8000;
// At most this many checked hits go to the history in one call.
inline constexpr int kMaxMerkTreffer = 40;

// Where the two academies' course platforms live; the filter and the row
// colours tell the hits apart by these hosts.
QString KorvalenKursHost();
QString PelvinKursHost();

struct TTreffer {
    QString titel, pfad, ziel, fund, ebene;
};
using TTrefferListe = std::vector<TTreffer>;

// Shows the search window (one instance) in front; a trimmed search text
// of more than one character is searched at once.
extern std::function<void(const QString& suchtext)> ShowAkademieSucheHook;

// False when no search window is installed.
bool AkademieSucheVerfuegbar();
void ShowAkademieSuche(const QString& suchtext);

// The "treffer" of a search answer; empty when the answer is no object or
// "treffer" no array. Raises EConvertError for text that is no JSON.
TTrefferListe LeseTreffer(const QByteArray& antwort);
// Raises "HTTP %d" for any status but 200, and every transport or reading error.
TTrefferListe FetchTreffer(const QString& suchtext);
// Never fails; the answer is ignored.
void SendSuchZaehlung(const QString& begriff, int anzahl);
// The number taken over; -1 when the host was not reached or the answer
// was not usable, -2 (nothing sent) without an installation identifier.
int PostMerken(const QString& begriff, const TTrefferListe& treffer);
// The "uebernommen" of a history answer, -1 when there is none.
int LeseUebernommen(const QByteArray& antwort, int status);

// The UTF-8 form of a text, at most `maxBytes` long, cut before a character
// that would not fit whole.
std::string Utf8Gekuerzt(const QString& text, int maxBytes);
// The word an explicit search falls back to: the longest part between
// blanks (the first of equal length); empty when shorter than three.
QString RueckfallWort(const QString& text);

struct TSuchErgebnis {
    quint32 generation = 0;
    QString text;     // as typed
    QString gesucht;  // as searched (a single word after a fall-back)
    TTrefferListe treffer;
    QString fehler;   // "nicht erreichbar" after any failure
};

// One search as its thread runs it (steps without any window state).
TSuchErgebnis SucheAusfuehren(quint32 generation, const QString& text, bool explizit);

// Runs the search on its own thread, which frees itself; `fertig` is called
// on the user-interface thread, and not at all once `empfaenger` is gone.
class TSuchFaden {
public:
    static void Start(quint32 generation, const QString& text, bool explizit, QObject* empfaenger,
                      std::function<void(const TSuchErgebnis&)> fertig);
};

// The rows of a result under the filter boxes.
struct TTrefferFilter {
    bool korvalen = true, pelvin = true, kurs = true, modul = true, lektion = true;
};
struct TTrefferZeile {
    int index = 0; // into the result
    QString ebene, fund, titel, pfad;
};
std::vector<TTrefferZeile> TrefferZeilen(const TTrefferListe& treffer, const TTrefferFilter& filter, int& ausgeblendet);
// The status line over shown rows.
QString TrefferStatusText(int zeilen, int ausgeblendet, const QString& text, const QString& gesucht);
// 0 for another host, 1 for the partner academy, 2 for the maker's.
int TrefferAkademie(const TTreffer& t);
