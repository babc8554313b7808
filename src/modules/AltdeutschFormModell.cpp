/*
 * Holds the fields of the slate dialog as plain texts and selection lists and works out how they
 * depend on one another, without any widgets. The cut and the pitch decide the limits and the
 * permitted sortings; the rafter length decides how many sortings may be combined, and the shares
 * follow from that choice. The handlers call each other in this direction, so their order matters.
 * Bearbeiten loads a face by setting fields and running the same handlers, hands the model to the
 * given callback and writes the result back only when that agrees.
 */
#include "modules/AltdeutschFormModell.h"

#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "modules/SchieferInit.h"
#include "modules/SchieferScript.h"
#include "modules/Schiefertypes.h"
#include "modules/dllmgr.h"

#include <QtMath>
#include <cmath>

// Bearbeiten points this at its own model while it runs and then puts the previous value back.
TAltdeutschModell* AltdeutschForm = nullptr;

namespace {

// A field the dialog has not filled yet reads as 0; any other text that is
// no number raises the conversion error.
double zahl(const QString& text)
{
    return text.trimmed().isEmpty() ? 0.0 : StrToFloat(text);
}

// The set bits as rising indexes: binary 1110 gives 1, 2, 3.
std::vector<int> bitsVon(unsigned menge)
{
    std::vector<int> b;
    for (int i = 0; i < kSchieferSortierungen; ++i)
        if (menge & (1u << i))
            b.push_back(i);
    return b;
}

bool doppeldeckung(int index)
{
    // These are places in the list of Deckungsart filled by the constructor, so both must change
    // together.
    return index == 3 || index == 4;
}

} // namespace

TAltdeutschModell::TAltdeutschModell()
{
    // The order is fixed: DeckungsartChange uses the index for its angle and picture tables.
    Deckungsart.Eintraege = {QStringLiteral("Normaler Hieb"), QStringLiteral("Stumpfer Hieb"),
                             QStringLiteral("Scharfer Hieb"), QStringLiteral("Doppeldeckung Normaler Hieb"),
                             QStringLiteral("Doppeldeckung Stumpfer Hieb")};
    Deckrichtung.Eintraege = {QStringLiteral("Rechts"), QStringLiteral("Links")};
}

int TAltdeutschModell::SortierungIndex(const QString& text)
{
    // The number after the first slash decides: "1/8" gives 3. Text without a slash, with anything
    // but a number after it or with a number not listed gives 0.
    const int schraeg = text.indexOf(QLatin1Char('/'));
    bool ok = false;
    const int n = schraeg >= 0 ? text.mid(schraeg + 1).toInt(&ok) : 0;
    switch (ok ? n : 0) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 12: return 4;
    case 16: return 5;
    case 32: return 6;
    case 64: return 7;
    default: return 0;
    }
}

void TAltdeutschModell::DeckungsartChange()
{
    static const double winkel[] = {37, 37.5, 32.5, 37, 37.5};
    static const int bilder[] = {0, 2, 1, 0, 2};
    const int i = Deckungsart.Index;
    const bool gewaehlt = i >= 0 && i < 5;
    // The upper limit is the tangent of the cut's angle, about 0.754 for 37 degrees. With nothing
    // selected the values of "Stumpfer Hieb" are used.
    MaxGebindest = SchieferDreiStellen(std::tan(qDegreesToRadians(gewaehlt ? winkel[i] : 37.5)));
    Bild = gewaehlt ? bilder[i] : 2;
    // The lowest pitch passed on for checking depends on the cut, so the pitch is evaluated again.
    DachneigungExit(sDeckungsart);
}

void TAltdeutschModell::DachneigungExit(TSender sender)
{
    // The cut is chosen before the face's pitch is filled in.
    if (Dachneigung.trimmed().isEmpty())
        return;
    const double n = zahl(Dachneigung);
    // A refused pitch leaves the previous limits and lists in place.
    if (!SchieferNeigungErlaubt(n, doppeldeckung(Deckungsart.Index) ? 22 : 25))
        return;
    // The steeper the face, the smaller this limit: 30 degrees give 0.5 and 45 degrees about
    // 0.293.
    MinGebindest = SchieferDreiStellen(1 - std::sin(qDegreesToRadians(n)));
    // The first set is the recommendation shown as text, the second what may be selected. The
    // upper end belongs to each band from 30 on: 30 degrees allow 1 to 3, while 31 recommend 2 to
    // 4 and allow 1 to 4.
    if (n < 25)
        sortierungenSetzen(SchieferBitsVonBis(0, 0), SchieferBitsVonBis(0, 0), sender);
    else if (n <= 30)
        sortierungenSetzen(SchieferBitsVonBis(1, 3), SchieferBitsVonBis(1, 3), sender);
    else if (n <= 35)
        sortierungenSetzen(SchieferBitsVonBis(2, 4), SchieferBitsVonBis(1, 4), sender);
    else if (n <= 40)
        sortierungenSetzen(SchieferBitsVonBis(3, 5), SchieferBitsVonBis(1, 5), sender);
    else if (n <= 50)
        sortierungenSetzen(SchieferBitsVonBis(4, 6), SchieferBitsVonBis(1, 6), sender);
    else if (n <= 60)
        sortierungenSetzen(SchieferBitsVonBis(5, 6), SchieferBitsVonBis(1, 6), sender);
    else
        sortierungenSetzen(SchieferBitsVonBis(6, 7), SchieferBitsVonBis(1, 7), sender);
}

void TAltdeutschModell::sortierungenSetzen(unsigned empfohlen, unsigned erlaubt, TSender sender)
{
    const auto& namen = SortierungsNamen();
    // The choices are noted before the lists are rebuilt. That of Sort1 counts only when Sort1
    // itself was changed; otherwise the pitch chooses anew.
    const QString vorher1 = sender == sSort1 ? Sort1.Text() : QString();
    const QString vorher2 = Sort2.Text();
    const QString vorher3 = Sort3.Text();

    ZulSortierungen.clear();
    for (int b : bitsVon(empfohlen))
        ZulSortierungen += namen[b] + QLatin1Char(' ');
    const std::vector<int> a = bitsVon(erlaubt);
    QStringList namenA;
    for (int b : a)
        namenA << namen[b];

    if (Sparrenlaenge.trimmed().isEmpty())
        Sparrenlaenge = QStringLiteral("0");
    const double sparren = zahl(Sparrenlaenge);
    Sort1.Eintraege = namenA;
    // Above 8 the last permitted sorting is not offered as the first, which leaves a following one
    // for Sort2. namenA still holds it for that purpose.
    if (sparren > 8 && Sort1.Eintraege.size() > 1)
        Sort1.Eintraege.removeLast();
    Sort1.Index = -1;
    if (sender == sSort1 && !vorher1.isEmpty()) {
        if (!Sort1.Waehle(vorher1))
            Sort1.Index = Sort1.Eintraege.isEmpty() ? -1 : 0;
    } else {
        const double n = zahl(Dachneigung);
        // Picks the lowest recommended sorting. At 45 degrees entry 3 is chosen, which is sorting
        // 4 because the permitted ones begin at 1. An empty list gives -1.
        const int eintrag = n <= 30 ? 0 : n <= 35 ? 1 : n <= 40 ? 2 : n <= 50 ? 3 : n <= 60 ? 4 : 5;
        Sort1.Index = std::min(eintrag, int(Sort1.Eintraege.size()) - 1);
    }
    Sort2 = {};
    Sort3 = {};
    // Sort2 can only be the sorting right after Sort1, and Sort3 the one after that. Above 6 Sort2
    // is offered, above 8 it is also selected and Sort3 is offered but left open.
    const int wahl = namenA.indexOf(Sort1.Text());
    if (sparren > 6 && Sort1.Eintraege.size() > 1 && wahl >= 0 && wahl + 1 < namenA.size())
        Sort2.Eintraege = {namenA[wahl + 1]};
    if (sparren > 8) {
        if (!Sort2.Eintraege.isEmpty())
            Sort2.Index = 0;
        if (wahl >= 0 && wahl + 2 < namenA.size() && !Sort2.Text().isEmpty() && namenA.size() > 2)
            Sort3.Eintraege = {namenA[wahl + 2]};
    }
    // An earlier choice returns only if the new list offers the same sorting.
    if (!Sort2.Eintraege.isEmpty() && Sort2.Eintraege[0] == vorher2)
        Sort2.Index = 0;
    if (!Sort3.Eintraege.isEmpty() && Sort3.Eintraege[0] == vorher3)
        Sort3.Index = 0;
}

void TAltdeutschModell::SparrenlaengeExit(TSender sender)
{
    if (Sparrenlaenge.trimmed().isEmpty())
        Sparrenlaenge = QStringLiteral("0");
    const double sparren = zahl(Sparrenlaenge);
    if (sparren <= 6)
        MinGebindeh = QStringLiteral("40");
    else if (sparren <= 8)
        MinGebindeh = QStringLiteral("60");
    else {
        MinGebindeh = QStringLiteral("80");
        // Cleared before the lists are rebuilt, so that sortierungenSetzen finds no earlier third
        // choice to restore.
        Sort3.Index = -1;
    }
    DachneigungExit(sender);
    // The shares come after the lists, because they depend on which sortings are still selected.
    Sort2Change();
    Sort3Change();
}

void TAltdeutschModell::Sort2Change()
{
    if (Sort2.Text().isEmpty()) {
        Proz1 = SchieferAnteilText(100);
        Proz2 = SchieferAnteilText(0);
        Proz3 = SchieferAnteilText(0);
    } else if (Sort3.Text().isEmpty() && zahl(Proz2) == 0) {
        // A second sorting that had no share yet starts with half. A share already there is kept.
        Proz1 = SchieferAnteilText(50);
        Proz2 = SchieferAnteilText(50);
        Proz3 = SchieferAnteilText(0);
    }
}

void TAltdeutschModell::Sort3Change()
{
    if (Sort3.Text().isEmpty() || zahl(Proz3) > 0)
        return;
    // Notes the old second share, so that Proz2Change sees the new one as a change and gives Proz3
    // the rest: 50/50/0 becomes about a third each.
    Proz1Enter(false);
    Proz1 = SchieferAnteilText(100.0 / 3);
    Proz2 = SchieferAnteilText(100.0 / 3);
    Proz2Change();
}

void TAltdeutschModell::Proz1Enter(bool erster)
{
    // The value on entering the field; the change handlers compare with it and do nothing if the
    // number is still the same.
    m_gemerkt = zahl(erster ? Proz1 : Proz2);
}

void TAltdeutschModell::Proz1Change()
{
    if (IsEqual(zahl(Proz1), m_gemerkt))
        return;
    // From here on the second share is the one compared. With Proz1 at 40 the second becomes 60,
    // and a selected third sorting is left with 0.
    Proz1Enter(false);
    const double p1 = zahl(Proz1);
    Proz1 = SchieferAnteilText(p1);
    Proz2 = SchieferAnteilText(100 - p1);
    Proz2Change();
}

void TAltdeutschModell::Proz2Change()
{
    const double p2 = zahl(Proz2);
    if (IsEqual(p2, m_gemerkt))
        return;
    Proz2 = SchieferAnteilText(p2);
    // The rest goes to the third sorting if there is one, else to the first: 25 typed here makes
    // Proz1 75.
    if (!Sort3.Text().isEmpty())
        Proz3 = SchieferAnteilText(100 - (zahl(Proz1) + p2));
    else
        Proz1 = SchieferAnteilText(100 - p2);
}

void TAltdeutschModell::GebindeStExit()
{
    const double g = zahl(GebindeSt);
    // Falling below the minimum only sets this flag. The limits checked next bring a message, but
    // the typed value stays in every case.
    GebindeStRot = g < zahl(MinGebindest);
    if (g > zahl(MaxGebindest))
        JournalMessageDlg(QStringLiteral("Die Gebindesteigung kann nicht größer als die maximale Gebindesteigung "
                                         "gewählt werden!"),
                          TMsgDlgType::mtError, mbOK);
    else if (g < 0)
        JournalMessageDlg(QStringLiteral("Die Gebindesteigung kann nicht negativ sein!"), TMsgDlgType::mtError, mbOK);
}

bool TAltdeutschModell::Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TAltdeutschModell>& zeigen)
{
    // The destructor restores the pointer on every way out, also when a text that is no number
    // raises an error.
    struct TOffen {
        TAltdeutschModell* vorher = AltdeutschForm;
        explicit TOffen(TAltdeutschModell* m) { AltdeutschForm = m; }
        ~TOffen() { AltdeutschForm = vorher; }
    } offen(this);
    const QString hieb = GetProjektVariable(QStringLiteral("Hieb/DeckungsArt")).section(QLatin1Char('\n'), 0, 0);
    // Only the first line of the project variable counts; a name not in the list selects the first
    // cut.
    if (!Deckungsart.Waehle(hieb))
        Deckungsart.Index = 0;
    DeckungsartChange();
    Dachneigung = SchieferNeigungsText(flaeche.Alpha);
    Sparrenlaenge = SchieferDreiStellen(flaeche.GetSparrenlaenge());
    DachneigungExit();
    // The selection lists must exist before the stored sortings can be looked up in them below.
    SparrenlaengeExit();
    TAltdeutschFlaechenInfo& n = SchieferInfo(flaeche);
    GebindeSt = SchieferDreiStellen(n.Gebindesteigung);
    const std::vector<int> bits = bitsVon(n.Sortierungen);
    for (size_t i = 0; i < bits.size() && i < 3; ++i) {
        const QString name = SortierungsNamen()[bits[i]];
        if (i == 0) {
            if (!Sort1.Waehle(name))
                Sort1.Index = -1;
            // The sender makes the rebuild keep this choice and derive the list of Sort2 from it,
            // in which the next round then searches.
            SparrenlaengeExit(sSort1);
        } else if (i == 1) {
            if (!Sort2.Waehle(name))
                Sort2.Index = -1;
            Sort2Change();
        } else {
            if (!Sort3.Waehle(name))
                Sort3.Index = -1;
            Sort3Change();
        }
    }
    Proz1Enter(true);
    Proz1 = SchieferAnteilText(n.AnteilSortierung1);
    Proz2 = SchieferAnteilText(n.AnteilSortierung2);
    Proz2Change();
    Menge1 = SchieferDreiStellen(flaeche.GetMenge(true));
    Deckrichtung.Index = n.Deckrichtung != 0 ? 0 : 1;
    // Without a callback, or when it declines, the entered values are not written to the face.
    if (!zeigen || !zeigen(*this))
        return false;
    TAltdeutschFlaechenInfo& m = SchieferInfo(flaeche);
    m.Gebindesteigung = zahl(GebindeSt);
    m.Deckrichtung = Deckrichtung.Text() == QStringLiteral("Rechts") ? 1 : 0;
    m.Sortierungen = 0;
    for (const TAuswahlFeld* s : {&Sort1, &Sort2, &Sort3})
        if (!s->Text().isEmpty())
            m.Sortierungen |= quint8(1u << SortierungIndex(s->Text()));
    // An empty share field keeps the stored value, where zahl would have made it 0. The third
    // share is not stored here, being the rest to 100.
    if (!Proz1.trimmed().isEmpty())
        m.AnteilSortierung1 = zahl(Proz1);
    if (!Proz2.trimmed().isEmpty())
        m.AnteilSortierung2 = zahl(Proz2);
    SaveModulDatenObjekt(flaeche);
    InitSchieferFlaechen();
    return true;
}
