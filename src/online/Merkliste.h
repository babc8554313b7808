#pragma once
// The academy's bookmark list ("Meine Merkliste") on the API host: the
// user's remembered entries in own folders, the maker's fixed folders, the
// folder actions, and the tree they make. The window belongs to the user
// interface, which installs it through ShowMerklisteHook.

#include "online/ServiceDienste.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QObject;

struct TPostEintrag {
    qint32 id = 0;
    qint32 ordner_id = -1;
    QString titel, pfad, ziel, begriff, antwort_md;
    bool neu = false;
};
using TPostListe = std::vector<TPostEintrag>;

struct TMerkOrdner {
    qint32 id = 0;
    qint32 eltern_id = -1;
    QString name;
};

struct TFestEintrag {
    QString art, titel, ziel;
};

struct TFestOrdner {
    QString schluessel, name;
    std::vector<TFestEintrag> eintraege;
};

struct TMerkDaten {
    TPostListe eintraege;
    std::vector<TMerkOrdner> ordner;
    std::vector<TFestOrdner> fest;
    qint32 ungelesen = 0;
};

// "korvalen" when a "partner.ini" in the program's folder or one of its four
// nearest parents (the nearest counts) says "kuerzel=korvalen", else "pelvin".
QString GetAkademieInstanz();

// A load answer into the data (cleared first); false when it is no JSON object.
bool LeseMerkDaten(const QByteArray& antwort, TMerkDaten& daten);
// False without identifier (nothing sent), on any transport error, a status
// other than 200 or an answer that is no object.
bool LoadMerkDaten(bool alsGelesen, TMerkDaten& daten);
// A folder action's answer: the message is empty on success.
void LeseMerkordnerAntwort(const QByteArray& antwort, int status, QString& meldung, qint32& id);
void MerkordnerAktion(const QString& aktion, TJson anfrage, QString& meldung, qint32& id);

// Loads the list on a thread of its own without marking it read; `handler`
// gets the unread count (-1 when loading failed) on the user-interface
// thread, unless `empfaenger` is gone by then.
void StartPostZahl(QObject* empfaenger, std::function<void(qint32 anzahl)> handler);

// The window; ShowMerkliste asks for the identifier first.
extern std::function<void(const QString& festerOrdner)> ShowMerklisteHook;
void ShowMerkliste(const QString& festerOrdner = QString());
QString KeineKennungMerklisteText();

// The tree of the list, nodes in the order they are added.
enum TMerkKnotenArt : int { mkFestWurzel = 0, mkFestOrdner, mkFestEintrag, mkUnsortiert, mkOrdner, mkEintrag };
struct TMerkKnoten {
    int art = mkUnsortiert;
    qint32 nummer = 0;
    QString text;
    int eltern = -1; // index of the parent node, -1 at the top
};
using TMerkBaum = std::vector<TMerkKnoten>;

// Bounds on the own folders of an answer: the first kMaxMerkOrdner are
// placed, and none deeper than kMaxMerkTiefe levels; the entries of a
// folder left out stand under "Unsortiert".
constexpr int kMaxMerkOrdner = 10000;
constexpr int kMaxMerkTiefe = 32;

// In time linear in the folders and entries.
TMerkBaum MerkBaum(const TMerkDaten& daten);
// The fixed entry of that number in the flat list of all fixed entries; null when none.
const TFestEintrag* FesterEintrag(const TMerkDaten& daten, qint32 nummer);
int FindeMerkKnoten(const TMerkBaum& baum, int art, qint32 nummer);
bool IstEigenerKnoten(const TMerkKnoten& k);
// True when `knoten` lies below `vorfahr` (not itself).
bool IstNachfahre(const TMerkBaum& baum, int knoten, int vorfahr);
int Tiefe(const TMerkBaum& baum, int knoten);

// The move dialog's targets: "Unsortiert" and the own folders except the
// node and its descendants, each text indented by four blanks per level.
struct TVerschiebeZiel {
    int knoten = -1;
    QString text;
};
std::vector<TVerschiebeZiel> VerschiebeZiele(const TMerkBaum& baum, int knoten);
// Dropping `von` onto `nach` in the tree.
bool DropErlaubt(const TMerkBaum& baum, int von, int nach);
// The action that moves `von` to the folder that `nach` stands for; false
// with the refusal in `meldung`.
bool VerschiebeAnfrage(const TMerkBaum& baum, const TMerkDaten& daten, int von, int nach, QString& aktion,
                       TJson& anfrage, QString& meldung);
