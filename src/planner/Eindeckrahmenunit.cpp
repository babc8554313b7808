/*
 * Arranges roof windows in a grid, classifies each cell by its neighbours and derives the code of
 * the flashing frame that belongs to it. Slots (TKasten) exist for every grid position and carry
 * size and origin; cells (TEindeckrahmen) exist where a window was placed. Row 1 is the lowest,
 * and Y grows upwards with the rows. After a change of cells or sizes, Anordnen has to bring the
 * positions up to date, and then Berechne the parts, because its twin rules measure distances.
 * EindeckrahmenCode, the drawing and the asymmetric cases of Kombityp read those parts, so they
 * come last.
 */
#include "planner/Eindeckrahmenunit.h"

#include "building/Dachfenster.h"
#include "foundation/SysUtils.h"
#include "planner/orvia.h"

#include <QImage>
#include <QPainter>
#include <cmath>

QIV_DEFINE_CLASS(TEindeckrahmen);
QIV_DEFINE_CLASS(TKasten);
QIV_DEFINE_CLASS(TEindeckKombination);

// Each row starts with code, length and width. The position in the table is the size number used
// everywhere else: as the cell's Groesse, as the bit in ErlaubteGroessen and as the index in
// BreitenklasseVonNummer, so rows cannot be moved or inserted alone. The last row has negative
// measures that match no window.
const std::array<TFenstergroesse, 17> Fenstergroessen = {{
    {"C02", 0.78, 0.55, 0.20}, {"C04", 0.98, 0.55, 0.27}, {"F04", 0.98, 0.66, 0.35}, {"M04", 0.98, 0.78, 0.44},
    {"F06", 1.18, 0.66, 0.45}, {"M06", 1.18, 0.78, 0.56}, {"P06", 1.18, 0.94, 0.71}, {"S06", 1.18, 1.14, 0.89},
    {"M08", 1.40, 0.78, 0.69}, {"P08", 1.40, 0.94, 0.88}, {"S08", 1.40, 1.14, 1.11}, {"U08", 1.40, 1.34, 1.34},
    {"M10", 1.60, 0.78, 0.81}, {"P10", 1.60, 0.94, 1.03}, {"S10", 1.60, 1.14, 1.30}, {"U10", 1.60, 1.34, 1.57},
    {"INV", -1, -1, -1},
}};

// Size number for rows and columns without a cell; 0 is C02, 0.55 wide and 0.78 long. A change
// shows at the next Anordnen.
quint8 StandardKombiGroesse = 0;

namespace {

// Measures are sums of floating-point numbers and are not compared exactly: 0.25005 still counts
// as 0.25, 0.2502 does not.
constexpr double kMassToleranz = 1e-4;

// Any number outside the table leads to the KeineGroesse row, so callers can look up without
// checking and get measures of -1.
const TFenstergroesse& groesse(int nummer)
{
    return Fenstergroessen[size_t(nummer >= 0 && nummer < FenstergroessenAnzahl ? nummer : KeineGroesse)];
}

// Rounds to four decimals: 0.10004 becomes 0.1 and 0.10006 becomes 0.1001.
double runde4(double wert)
{
    return std::nearbyint(wert * 10000.0) / 10000.0;
}

// A distance in space and therefore without a sign, unlike the plain X difference that
// EindeckrahmenCode takes for the sideways gap.
double abstand(const RPunkt& a, const RPunkt& b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

// --- the classification table ---

enum class Bedingung : quint8 { Keine, LueckeRechts, LueckeLinks, Unten, UntenNicht5 };

// One line of the classification. The mask must equal the result of nachbarmaske exactly. The
// condition then asks for nothing more, for a twin gap to the right or left neighbour, for a
// certain part in the cell below, or for a cell below whose part is not 5.
struct Regel {
    int maske;
    Bedingung bedingung;
    int untenTeil; // for Bedingung::Unten
    qint32 teil;
    qint32 variante;
    const char* farben; // left, top, right, bottom: Y O G R V B T S L N, "-" not drawn
};

// The first rule that fits wins, so for equal masks the narrower condition must stand first. Mask
// 8 is listed with the twin gap before the general case; the other way round the twin would not be
// found. Mask 34, a cell above and one below, depends on the part below: 4 gives part 4, 5 gives
// part 5, 6 gives part 6, and anything else falls to part 7.
constexpr Regel kRegeln[] = {
    {0, Bedingung::Keine, 0, 0, 0, "YYYY"},       {2, Bedingung::Keine, 0, 0, 1, "Y-YY"},
    {8, Bedingung::LueckeRechts, 0, -1, 0, "GG-G"}, {8, Bedingung::Keine, 0, 1, 0, "OOOO"},
    {10, Bedingung::Keine, 0, 1, 1, "O-OO"},      {12, Bedingung::Keine, 0, 1, 2, "OOOO"},
    {14, Bedingung::Keine, 0, 1, 3, "O-OO"},      {136, Bedingung::Keine, 0, 2, 0, "-RRR"},
    {138, Bedingung::Keine, 0, 2, 1, "--RR"},     {142, Bedingung::Keine, 0, 2, 2, "--RR"},
    {139, Bedingung::Keine, 0, 2, 3, "--RR"},     {143, Bedingung::Keine, 0, 2, 4, "--RR"},
    {141, Bedingung::Keine, 0, 2, 5, "-RRR"},     {140, Bedingung::Keine, 0, 2, 6, "-RRR"},
    {137, Bedingung::Keine, 0, 2, 7, "-RRR"},     {128, Bedingung::LueckeLinks, 0, -1, 0, "-GGG"},
    {128, Bedingung::Keine, 0, 3, 0, "-VVV"},     {130, Bedingung::Keine, 0, 3, 1, "--VV"},
    {129, Bedingung::Keine, 0, 3, 2, "-VVV"},     {131, Bedingung::Keine, 0, 3, 3, "--VV"},
    {48, Bedingung::Keine, 0, 4, 0, "BOTB"},      {40, Bedingung::Keine, 0, 20, 0, "NNNN"},
    {50, Bedingung::Unten, 1, 4, 2, "B-TB"},      {56, Bedingung::Unten, 4, 4, 4, "BOBB"},
    {60, Bedingung::UntenNicht5, 0, 4, 5, "BOBB"}, {62, Bedingung::UntenNicht5, 0, 4, 6, "B-BB"},
    {58, Bedingung::Unten, 4, 4, 7, "B-BB"},      {58, Bedingung::Unten, 1, 4, 8, "B-BB"},
    {34, Bedingung::Unten, 4, 4, 9, "B-TB"},      {50, Bedingung::Unten, 4, 4, 10, "B-TB"},
    {32, Bedingung::Unten, 4, 4, 11, "BOTB"},     {56, Bedingung::Unten, 1, 4, 12, "BOBB"},
    {168, Bedingung::Keine, 0, 5, 0, "-RSS"},     {170, Bedingung::Keine, 0, 5, 1, "--SS"},
    {112, Bedingung::Keine, 0, 5, 2, "BRTS"},     {114, Bedingung::Keine, 0, 5, 3, "B-TS"},
    {32, Bedingung::Unten, 5, 5, 4, "BRTS"},      {124, Bedingung::Keine, 0, 5, 5, "BRSS"},
    {241, Bedingung::Keine, 0, 5, 6, "-RTS"},     {248, Bedingung::Keine, 0, 5, 7, "-RSS"},
    {255, Bedingung::Keine, 0, 5, 8, "--SS"},     {250, Bedingung::Keine, 0, 5, 9, "--SS"},
    {254, Bedingung::Keine, 0, 5, 10, "--SS"},    {251, Bedingung::Keine, 0, 5, 11, "--SS"},
    {240, Bedingung::Keine, 0, 5, 12, "-RTS"},    {120, Bedingung::Keine, 0, 5, 13, "BRSS"},
    {252, Bedingung::Keine, 0, 5, 14, "-RSS"},    {249, Bedingung::Keine, 0, 5, 15, "-RSS"},
    {242, Bedingung::Keine, 0, 5, 16, "--TS"},    {122, Bedingung::Keine, 0, 5, 17, "B-SS"},
    {253, Bedingung::Keine, 0, 5, 18, "-RSS"},    {96, Bedingung::Unten, 5, 5, 19, "BRTS"},
    {243, Bedingung::Keine, 0, 5, 21, "--TS"},    {126, Bedingung::Keine, 0, 5, 22, "B-SS"},
    {224, Bedingung::Unten, 5, 5, 23, "-RTS"},    {56, Bedingung::Unten, 5, 5, 24, "BRSS"},
    {225, Bedingung::Unten, 5, 5, 25, "-RTS"},    {60, Bedingung::Unten, 5, 5, 26, "BRSS"},
    {226, Bedingung::Unten, 5, 5, 27, "--TS"},    {58, Bedingung::Unten, 5, 5, 28, "B-SS"},
    {227, Bedingung::Unten, 5, 5, 29, "--TS"},    {62, Bedingung::Unten, 5, 5, 30, "B-SS"},
    {98, Bedingung::Unten, 5, 5, 31, "B-TS"},     {50, Bedingung::Unten, 5, 5, 32, "B-SS"},
    {34, Bedingung::Unten, 5, 5, 33, "B-TS"},     {162, Bedingung::Keine, 0, 6, 0, "--TT"},
    {160, Bedingung::Keine, 0, 6, 1, "-VTT"},     {98, Bedingung::Keine, 0, 6, 2, "B-TT"},
    {96, Bedingung::Keine, 0, 6, 3, "BVTT"},      {224, Bedingung::Unten, 6, 6, 4, "-VTT"},
    {227, Bedingung::Keine, 0, 6, 5, "--TT"},     {225, Bedingung::Keine, 0, 6, 6, "-VTT"},
    {226, Bedingung::Unten, 6, 6, 7, "--TT"},     {32, Bedingung::Unten, 6, 6, 8, "BVTT"},
    {34, Bedingung::Unten, 6, 6, 9, "B-TT"},      {226, Bedingung::Unten, 3, 6, 10, "--TT"},
    {224, Bedingung::Unten, 3, 6, 11, "-VTT"},    {34, Bedingung::Keine, 0, 7, 0, "L-LL"},
    {32, Bedingung::Unten, 7, 7, 1, "LYLL"},      {32, Bedingung::Unten, 0, 7, 2, "LYLL"},
};
// Taken when no rule fits. Its mask of -1 cannot equal a real one, which lies between 0 and 255.
// Kombityp recognises the part and reports the combination as invalid.
constexpr Regel kKeineRegel = {-1, Bedingung::Keine, 0, TeilUngueltig, 0, "NNNN"};

TColor farbeVon(char c)
{
    using namespace eindeckfarben;
    switch (c) {
    case 'Y': return Gelb;
    case 'O': return Orange;
    case 'G': return Grau;
    case 'R': return Rot;
    case 'V': return Violett;
    case 'B': return Blau;
    case 'T': return Tuerkis;
    case 'S': return Himmel;
    case 'L': return Oliv;
    case 'N': return Gruen;
    // The "-" of the rules ends here as 0, which Paint takes as a side not to be drawn.
    default: return 0;
    }
}

bool nahe(double a, double b)
{
    return std::abs(a - b) <= kMassToleranz;
}

// The sun a window planned with a solar collector shows in its cell.
const QImage& sonne()
{
    // Drawn at the first use and kept for all later calls.
    static const QImage bild = [] {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(12, 12);
        p.setPen(QPen(QColor(0xF0, 0xA0, 0x00), 2));
        // Eight steps of 45 degrees make a full turn, so the painter is back in its starting
        // position for the disc. The rays end 11 from the centre and stay inside the 24 pixel
        // image.
        for (int i = 0; i < 8; ++i) {
            p.drawLine(QPointF(0, 7), QPointF(0, 11));
            p.rotate(45);
        }
        p.setBrush(QColor(0xFF, 0xCC, 0x00));
        p.drawEllipse(QPointF(0, 0), 5.5, 5.5);
        return image;
    }();
    return bild;
}

TZusatzElement* elementUnten(const TDachFenster* fenster)
{
    // Null without a window, with nothing below it, and also when the element below is of another
    // kind, such as a further window.
    return fenster ? dynamic_cast<TZusatzElement*>(fenster->Unten) : nullptr;
}

} // namespace

// --- sizes --------------------------------------------------------------------------------

quint8 GroessennummerVonCode(const QString& code)
{
    // Upper and lower case are treated alike: "m08" gives 8. The whole code must match; anything
    // else gives KeineGroesse.
    const QString gross = code.toUpper();
    for (int i = 0; i < FenstergroessenAnzahl; ++i)
        if (gross == QLatin1String(Fenstergroessen[size_t(i)].Code))
            return quint8(i);
    return KeineGroesse;
}

// Width comes first here, while the table lists length first. Both must match: 0.78 by 1.40 gives
// 8 (M08), but 0.55 by 1.18 gives KeineGroesse, although each measure occurs in the table. The
// combination uses this to find out which widths and lengths go together.
quint8 GroessennummerVonMassen(double breite, double laenge)
{
    for (int i = 0; i < FenstergroessenAnzahl; ++i)
        if (nahe(Fenstergroessen[size_t(i)].Breite, breite) && nahe(Fenstergroessen[size_t(i)].Laenge, laenge))
            return quint8(i);
    return KeineGroesse;
}

// The class is the position of the first letter in CFMPSU, so "P08" gives 3; 6 means unknown.
// BreiteVonKlasse turns 3 into 0.94 and 6 into -1.
int Breitenklasse(const QString& code)
{
    if (code.isEmpty())
        return 6;
    const int i = QStringLiteral("CFMPSU").indexOf(code.at(0).toUpper());
    return i >= 0 ? i : 6;
}

double BreiteVonKlasse(int klasse)
{
    constexpr double kBreiten[] = {0.55, 0.66, 0.78, 0.94, 1.14, 1.34};
    return klasse >= 0 && klasse < 6 ? kBreiten[klasse] : -1;
}

int BreitenklasseVonNummer(int nummer)
{
    // One class per row of Fenstergroessen in the same order, for example number 9 (P08) with
    // class 3. The two tables must be changed together.
    constexpr int kKlassen[] = {0, 0, 1, 2, 1, 2, 3, 4, 2, 3, 4, 5, 2, 3, 4, 5};
    return nummer >= 0 && nummer < FenstergroessenAnzahl ? kKlassen[nummer] : 6;
}

// Looks at the third character: 2, 4, 6, 8 and 0 give the classes 0 to 4, so "M10" is 4, the
// longest. Short or unknown codes give 5.
int Laengenklasse(const QString& code)
{
    if (code.size() < 3)
        return 5;
    const int i = QStringLiteral("24680").indexOf(code.at(2));
    return i >= 0 ? i : 5;
}

// Knows just the endings 31, 34, 36 and 38. The codes of Fenstergroessen end differently and give
// -1 here; their length comes from the table.
double LaengeVonCode(const QString& code)
{
    const QString ziffern = code.mid(1, 2);
    if (ziffern == QLatin1String("31"))
        return 0.60;
    if (ziffern == QLatin1String("34"))
        return 0.95;
    if (ziffern == QLatin1String("36"))
        return 1.15;
    if (ziffern == QLatin1String("38"))
        return 1.37;
    return -1;
}

// Follows the whole chain below the window for an element of kind 4. The window itself is not
// examined, and null gives false.
bool HatFassadenelement(const TDachFenster* fenster)
{
    // Each element is visited once, so a damaged chain cannot loop.
    std::vector<const TDachFenster*> gesehen;
    for (const TDachFenster* e = fenster ? fenster->Unten : nullptr; e; e = e->Unten) {
        if (std::find(gesehen.begin(), gesehen.end(), e) != gesehen.end())
            break;
        gesehen.push_back(e);
        if (auto* z = dynamic_cast<const TZusatzElement*>(e); z && z->Elementart == 4)
            return true;
    }
    return false;
}

// --- TEindeckrahmen -----------------------------------------------------------------------

TEindeckrahmen::TEindeckrahmen(qint32 zeile, qint32 spalte, double x, double y, quint8 groesse,
                               TEindeckKombination* kombination)
    : UrsprungX(x), UrsprungY(y), Zeile(zeile), Spalte(spalte), Groesse(groesse), Kombination(kombination)
{
    bauEcken();
}

// The corner order is fixed: 0 lower left, 1 upper left, 2 upper right, 3 lower right. The
// distance checks, the side colours in Paint and the codes rely on it.
void TEindeckrahmen::bauEcken()
{
    Clear();
    const TFenstergroesse& g = groesse(Groesse);
    const RPunkt ecken[4] = {{UrsprungX, UrsprungY, 0},
                             {UrsprungX, UrsprungY + g.Laenge, 0},
                             {UrsprungX + g.Breite, UrsprungY + g.Laenge, 0},
                             {UrsprungX + g.Breite, UrsprungY, 0}};
    for (const RPunkt& p : ecken)
        Add(new TPunkt(p, false));
}

// The lower left corner stays and the other three move. Neighbours are not shifted, which is left
// to Anordnen.
void TEindeckrahmen::SetzeGroesse(quint8 nummer)
{
    if (nummer == Groesse)
        return;
    Groesse = nummer;
    bauEcken();
}

// The colours come in the order of the rule text: left, top, right, bottom.
void TEindeckrahmen::SetzeTeil(qint32 teil, qint32 variante, TColor links, TColor oben, TColor rechts, TColor unten)
{
    Teil = teil;
    Variante = variante;
    FarbeLinks = links;
    FarbeOben = oben;
    FarbeRechts = rechts;
    FarbeUnten = unten;
}

RPunkt TEindeckrahmen::Ecke(int index) const
{
    // An index without a point gives a default point instead of a failure.
    const TPunkt* p = Punkt(index);
    return p ? p->GetPosition() : RPunkt{};
}

void TEindeckrahmen::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    // The origin must follow the corners: bauEcken rebuilds them from it, and Anordnen computes
    // the next shift from it.
    UrsprungX += dx;
    UrsprungY += dy;
}

// The first character of the second feature, with G turned into 0. Without window data it is
// empty, and the code simply lacks that character. The value 0 also decides between the letters Z
// and W for emZiegel.
QString TEindeckrahmen::MerkmalM() const
{
    const TOrviaPosition* daten = Fenster ? Fenster->Fensterdaten : nullptr;
    QString m = daten ? daten->Merkmal(2).left(1) : QString();
    if (m == QLatin1String("G"))
        m = QStringLiteral("0");
    return m;
}

// Needs the part set by Berechne. Twins, a single window with a facade element below, and two
// neighbours with such an element at gap E have their own forms; all else takes the general form
// with part number and gap letters. Unknown gaps throw, as do some coverings without a matching
// frame, while the facade forms return an empty text for coverings they do not know.
QString TEindeckrahmen::EindeckrahmenCode(int eindeckung)
{
    const QString j = QLatin1String(EindeckrahmenPraefix);
    const qint32 p = Teil;
    const QString m = MerkmalM();
    QString z = QString::number(p);
    const TEindeckKombiType art = Kombination ? Kombination->Kombityp() : ktEinzelfenster;
    const TZusatzElement* unten = elementUnten(Fenster);
    const bool fassadeUnten = unten && unten->Elementart == 4;
    const QString katalogGroesse = Fenster && Fenster->Fensterdaten ? Fenster->Fensterdaten->Groesse : QString();
    const auto zwilling = [] {
        return Exception(QStringLiteral("Zwillingseindeckrahmen sind bei diesem Eindeckmaterial nicht verwendbar!"));
    };
    const auto keineKombi = [] { return Exception(QStringLiteral("Es gibt keine Kombi mit Typ 5")); };

    QString code;
    QString h, v;
    bool buchstaben = false;
    if (art == ktZwilling) {
        if (!Fenster || !Fenster->Unten) {
            code = j + QStringLiteral("B");
            // Twin codes carry a fixed digit, 0 without and 2 with an element below, in place of
            // the part number.
            z = QStringLiteral("0");
            switch (eindeckung) {
            case emZiegel: code += m == QLatin1String("0") ? QStringLiteral("Z") : QStringLiteral("W"); break;
            case emZiegelHoch: code += QStringLiteral("W"); break;
            case emSchieferStehfalz: code += QStringLiteral("S"); break;
            case emSchieferSchicht: code += QStringLiteral("L"); break;
            default: throw zwilling();
            }
        } else {
            code = j + QStringLiteral("F");
            z = QStringLiteral("2");
            switch (eindeckung) {
            case emZiegel:
            case emZiegelHoch: code += QStringLiteral("W"); break;
            case emSchieferStehfalz: code += QStringLiteral("S"); break;
            case emSchieferSchicht: code += QStringLiteral("L"); break;
            default: break;
            }
        }
    } else if (art == ktEinzelfenster && fassadeUnten) {
        switch (eindeckung) {
        case emZiegel:
        case emZiegelHoch: code = j + QStringLiteral("FW "); break;
        case emSchieferStehfalz: code = j + QStringLiteral("FS "); break;
        case emSchieferSchicht: code = j + QStringLiteral("FL "); break;
        default: return QString();
        }
        // The size comes from the catalogue entry of the window here, not from the grid's table as
        // in the general form.
        return code + katalogGroesse + QStringLiteral(" 0") + m + QStringLiteral("00");
    } else if (art == kt2neben && fassadeUnten && Kombination
               && (p == 1 ? Kombination->Seitenabstandsbuchstabe(Spalte, Zeile)
                          : Kombination->Seitenabstandsbuchstabe(Spalte - 1, Zeile))
                      == QLatin1String("E")) {
        // Both cells get here through the same gap: part 1 asks from its own column, the other
        // cell from the column to its left. With another gap letter the pair goes on to the
        // general form.
        switch (eindeckung) {
        case emZiegel:
        case emZiegelHoch: code = j + QStringLiteral("FW"); break;
        case emSchieferStehfalz: code = j + QStringLiteral("FS"); break;
        case emSchieferSchicht: code = j + QStringLiteral("FL"); break;
        default: return QString();
        }
        return code + u' ' + katalogGroesse + QStringLiteral(" 0") + m + QStringLiteral("22");
    } else {
        // The vertical letter from the cell below, the horizontal one from
        // the cell to the right (for parts 4 and 5 searched downwards).
        if (TEindeckrahmen* darunter = Kombination ? Kombination->Zelle(Spalte, Zeile - 1) : nullptr) {
            // From the lower left corner of this cell to the upper left corner of the one below.
            const double d = runde4(abstand(Ecke(0), darunter->Ecke(1)));
            if (nahe(d, 0.10))
                v = QStringLiteral("E");
            else if (nahe(d, 0.25))
                v = QStringLiteral("J");
            else
                throw Exception(QStringLiteral("Ungültiger Eindeckrahmenabstand übereinander"));
        }
        TEindeckrahmen* rechts = Kombination ? Kombination->Zelle(Spalte + 1, Zeile) : nullptr;
        // The cell whose right edge the gap is measured from. It changes with the row in which a
        // right neighbour is found, so both edges come from the same row. Example: a part 4 cell
        // at column 1, row 2 with nothing to its right uses the gap between columns 1 and 2 in row
        // 1.
        TEindeckrahmen* bezug = this;
        if (!rechts && (p == 4 || p == 5) && Kombination)
            for (int r = Zeile - 1; r >= 1 && !rechts; --r)
                if (TEindeckrahmen* zelle = Kombination->Zelle(Spalte, r)) {
                    rechts = Kombination->Zelle(Spalte + 1, r);
                    bezug = zelle;
                }
        if (rechts) {
            // A signed difference, so overlapping cells give a negative value and end in the
            // exception.
            const double d = runde4(rechts->Ecke(0).X - bezug->Ecke(3).X);
            if (nahe(d, 0.10))
                h = QStringLiteral("E");
            else if (nahe(d, 0.12))
                h = QStringLiteral("F");
            else if (nahe(d, 0.14))
                h = QStringLiteral("G");
            else if (nahe(d, 0.16))
                h = QStringLiteral("H");
            else
                throw Exception(QStringLiteral("Ungültiger Eindeckrahmenabstand nebeneinander"));
        }
        code = j;
        const bool keil = Fenster && Fenster->GetAufkeilrahmen();
        const QString ziegel = m == QLatin1String("0") ? QStringLiteral("Z") : QStringLiteral("W");
        QString anhang; // H and V as far as the part takes them
        if (p == 0) {
            code += keil ? QStringLiteral("A") : QStringLiteral("D");
            // Indexed by the number of the covering, so the order has to follow the em constants.
            // Entry 0 is not reached, since the condition below starts at 1.
            const char* kennung[] = {nullptr, "W", "B", "S", "L", "N", "E"};
            if (eindeckung == emZiegel)
                code += ziegel;
            else if (eindeckung > 0 && eindeckung <= 6)
                code += QLatin1String(kennung[eindeckung]);
        } else if ((p == 1 || p == 2 || p == 3) && !keil) {
            switch (eindeckung) {
            case emZiegel: code += QStringLiteral("K") + ziegel; break;
            case emZiegelHoch: code += QStringLiteral("KW"); break;
            case emBiber: code += QStringLiteral("KB"); break;
            case emSchieferStehfalz: code += QStringLiteral("KS"); break;
            case emSchieferSchicht: code += QStringLiteral("KL"); break;
            case emSchieferVertieft: throw keineKombi();
            case emMetall: code += QStringLiteral("KE"); break;
            default: break;
            }
            // Part 3 closes a row on the right and takes no letter for a gap.
            if (p != 3)
                anhang = h;
        } else if (p == 1 || p == 2 || p == 3) {
            switch (eindeckung) {
            case emZiegel:
            case emZiegelHoch: code += QStringLiteral("UW"); break;
            case emSchieferStehfalz: code += QStringLiteral("US"); break;
            default: break;
            }
        } else if (p == 4 || p == 6 || p == 7) {
            switch (eindeckung) {
            case emZiegel:
            case emZiegelHoch: code += QStringLiteral("KW"); break;
            case emBiber: code += QStringLiteral("KB"); break;
            case emSchieferStehfalz: code += QStringLiteral("KS"); break;
            case emSchieferSchicht: code += QStringLiteral("KL"); break;
            case emSchieferVertieft: throw keineKombi();
            case emMetall: code += QStringLiteral("KE"); break;
            default: break;
            }
            anhang = h + v;
        } else if (p == 5) {
            // A range of coverings shares KX, so this test depends on the order of the em
            // constants too.
            if (eindeckung >= emZiegel && eindeckung <= emSchieferSchicht)
                code += QStringLiteral("KX");
            else if (eindeckung == emSchieferVertieft)
                throw keineKombi();
            else if (eindeckung == emMetall)
                code += QStringLiteral("KE");
            anhang = h + v;
        }
        buchstaben = true;
        h = anhang;
    }
    // Example: part 0 without a wedge frame, covering emZiegel, feature 0 and size M08 give the
    // prefix followed by "DZ M08 0000". A part 1 cell with 0.10 to its right gives "KZ M08 0001E"
    // after the prefix.
    return code + u' ' + QLatin1String(groesse(Groesse).Code) + QStringLiteral(" 0") + m + u'0' + z
           + (buchstaben ? h : QString());
}

// Draws the four sides in their part colours, then the sun if planned, and the label on top. Pen,
// brush style and font style are put back, because the same canvas goes on to the next cell.
void TEindeckrahmen::Paint(const QRect& rect, Canvas& canvas)
{
    std::vector<QPoint> p;
    GetPointArray(rect, p);
    if (p.size() < 4)
        return;
    const QPointF mitte = (QPointF(p[0]) + QPointF(p[1]) + QPointF(p[2]) + QPointF(p[3])) / 4.0;
    const TPen alterStift = canvas.Pen;
    // Each side inside the rectangle: moved half its width towards the middle.
    const auto seite = [&](const QPoint& a, const QPoint& b, TColor farbe, int breite) {
        if (farbe == 0)
            return;
        const QPointF m = (QPointF(a) + QPointF(b)) / 2.0;
        QPointF richtung = mitte - m;
        const double laenge = std::hypot(richtung.x(), richtung.y());
        // Whole-number division: a width of 3 moves the line by 1 pixel, a width of 5 by 2. The
        // check avoids a division by zero when the cell shrinks to a point on the screen.
        if (laenge > 0)
            richtung *= (breite / 2) / laenge;
        const QPoint d = richtung.toPoint();
        canvas.Pen.Color = farbe;
        canvas.Pen.Width = breite;
        canvas.Pen.Style = psSolid;
        canvas.Line(a.x() + d.x(), a.y() + d.y(), b.x() + d.x(), b.y() + d.y());
    };
    seite(p[0], p[1], FarbeLinks, 3);
    seite(p[1], p[2], FarbeOben, 5);
    seite(p[2], p[3], FarbeRechts, 3);
    seite(p[3], p[0], FarbeUnten, 5);
    canvas.Pen = alterStift;
    const QPoint c = mitte.toPoint();
    if (Fenster && Fenster->PlanerPosition && Fenster->PlanerPosition->MitSolar)
        canvas.Draw(c.x() - sonne().width() / 2, c.y() - sonne().height() / 2, sonne());
    const QString text = Teil == TeilUngueltig  ? QStringLiteral("?")
                         : Teil == TeilZwilling ? QStringLiteral("ZW")
                                                : QString::number(Laufnummer());
    const TFontStyles alterStil = canvas.Font.Style;
    canvas.Font.Style &= ~fsBold;
    const TBrushStyle alterPinsel = canvas.Brush.Style;
    // A clear brush keeps the text from painting a filled box over the sun.
    canvas.Brush.Style = bsClear;
    const QSize groesseText = canvas.TextExtent(text);
    canvas.TextOut(c.x() - groesseText.width() / 2, c.y() - groesseText.height() / 2, text);
    canvas.Brush.Style = alterPinsel;
    canvas.Font.Style = alterStil;
}

// Counts the cells that come before this one, row by row from the bottom and from left to right.
// With cells at columns 1 and 2 of row 1 and at column 1 of row 2, the last one gets 3. It is
// computed at each call, so the numbers close up after a removal.
int TEindeckrahmen::Laufnummer() const
{
    if (!Kombination)
        return 1;
    int vorher = 0;
    for (int i = 0; i < Kombination->Count(); ++i)
        if (const TEindeckrahmen* z = Kombination->Rahmen(i);
            z && z != this && (z->Zeile < Zeile || (z->Zeile == Zeile && z->Spalte < Spalte)))
            ++vorher;
    return vorher + 1;
}

// --- TKasten ------------------------------------------------------------------------------

TKasten::TKasten(double breite, double laenge) : Laenge(laenge), Breite(breite) {}

TKasten::~TKasten() = default;

// A taken slot passes the test on to its cell with the fixed mode 8 and returns the cell. An empty
// slot tests its own rectangle and returns itself, so a click can also pick a free place.
TCADBase* TKasten::FindAt(quint8, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (Rahmen)
        return Rahmen->FindAt(8, rect, x, y, extra) ? Rahmen : nullptr;
    const RPunkt u = Ursprung->GetPosition();
    TPunkt a(u, true);
    TPunkt b(RPunkt{u.X + Breite, u.Y + Laenge, u.Z}, true);
    // Normalised because the two corners may come out in any order on the screen, and
    // QRect::contains should get a proper rectangle.
    const QRect box = QRect(a.ToScreen(rect), b.ToScreen(rect)).normalized();
    return box.contains(x, y) ? this : nullptr;
}

void TKasten::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    Ursprung->Verschieben(dx, dy, dz);
}

// --- TEindeckKombination ------------------------------------------------------------------

TEindeckKombination::TEindeckKombination(double seitenabstand, double hoehenabstand)
    : Seitenabstand(seitenabstand), Hoehenabstand(hoehenabstand)
{
    const TFenstergroesse& g = groesse(StandardKombiGroesse);
    // All slots must exist before Anordnen, which uses them without a null check.
    for (auto& kasten : m_kaesten)
        kasten = std::make_unique<TKasten>(g.Breite, g.Laenge);
    Anordnen();
}

TEindeckKombination::~TEindeckKombination()
{
    // Told first, while slots and cells still exist. The slots then go before the cells they point
    // to.
    if (BeimFreigeben)
        BeimFreigeben(this);
    for (auto& kasten : m_kaesten)
        kasten.reset();
    Clear();
}

// Columns and rows count from 1, stored row by row: column 2 of row 1 has index 1, column 1 of row
// 2 has index Raster. Positions outside the grid give null.
TKasten* TEindeckKombination::Kasten(int spalte, int zeile) const
{
    if (spalte < 1 || spalte > Raster || zeile < 1 || zeile > Raster)
        return nullptr;
    return m_kaesten[size_t((zeile - 1) * Raster + (spalte - 1))].get();
}

TEindeckrahmen* TEindeckKombination::Rahmen(int index) const
{
    // Null for an item of another type, which is why the loops over Count check each result.
    return dynamic_cast<TEindeckrahmen*>(Items(index));
}

// Searches the item list and not the slots. KannEntfernen relies on this: a cell taken out of the
// list counts as absent although its slot still points to it.
TEindeckrahmen* TEindeckKombination::Zelle(int spalte, int zeile) const
{
    for (int i = 0; i < Count(); ++i)
        if (TEindeckrahmen* r = Rahmen(i); r && r->Spalte == spalte && r->Zeile == zeile)
            return r;
    return nullptr;
}

// Places a cell with the size and origin of the slot, and returns null outside the grid or when
// the slot's measures form no known size. It does not ask whether the place is free or connected;
// KannHinzufuegen answers that beforehand. Neighbours keep their old parts until Berechne runs.
TEindeckrahmen* TEindeckKombination::SetzeFenster(int spalte, int zeile)
{
    TKasten* kasten = Kasten(spalte, zeile);
    if (!kasten)
        return nullptr;
    const quint8 nummer = GroessennummerVonMassen(kasten->Breite, kasten->Laenge);
    if (nummer == KeineGroesse)
        return nullptr;
    const RPunkt u = kasten->Ursprung->GetPosition();
    // The constructor takes the row before the column, the reverse of the order in this class.
    auto* zelle = new TEindeckrahmen(zeile, spalte, u.X, u.Y, nummer, this);
    kasten->Rahmen = zelle;
    Add(zelle);
    return zelle;
}

// A new cell must touch an existing one along a side; a diagonal neighbour is not enough. The
// first cell may go anywhere its size allows.
bool TEindeckKombination::KannHinzufuegen(int spalte, int zeile) const
{
    const TKasten* kasten = Kasten(spalte, zeile);
    // A slot that fits no window size never takes one, also in an empty
    // combination: the cell would not be made.
    if (!kasten || GroessennummerVonMassen(kasten->Breite, kasten->Laenge) == KeineGroesse)
        return false;
    if (Count() == 0)
        return true;
    if (kasten->Rahmen)
        return false;
    return HatZelleLinks(spalte, zeile) || HatZelleRechts(spalte, zeile) || HatZelleUnten(spalte, zeile)
           || HatZelleOben(spalte, zeile);
}

// Takes the cell out on trial and checks that each remaining one still has a neighbour along a
// side. In a row of three, the middle one cannot go, since it would leave two single cells, but
// either end can. An empty place, the last cell, and one of two cells give true.
bool TEindeckKombination::KannEntfernen(int spalte, int zeile)
{
    TEindeckrahmen* zelle = Zelle(spalte, zeile);
    if (Count() == 1 || !zelle)
        return true;
    Extract(zelle);
    bool ergebnis = true;
    if (Count() > 1)
        for (int i = 0; i < Count() && ergebnis; ++i)
            if (TEindeckrahmen* r = Rahmen(i))
                ergebnis = HatZelleLinks(r->Spalte, r->Zeile) || HatZelleRechts(r->Spalte, r->Zeile)
                           || HatZelleUnten(r->Spalte, r->Zeile) || HatZelleOben(r->Spalte, r->Zeile);
    // Put back whatever the result; the method only asks and leaves the removal to the caller.
    Add(zelle);
    return ergebnis;
}

// Bit m stands for size number m. Cells of one column share a width and cells of one row a length,
// so a size is allowed only if the sizes forced on the others exist too. With a P08 (1.40 long) in
// the same column, F04 drops out, because there is no window of 0.66 by 1.40. The cell at the
// given position is ignored, since it is the one to be replaced.
quint16 TEindeckKombination::ErlaubteGroessen(int spalte, int zeile) const
{
    quint16 maske = 0;
    for (int m = 0; m < FenstergroessenAnzahl; ++m) {
        bool passt = true;
        for (int i = 0; i < Count() && passt; ++i) {
            const TEindeckrahmen* r = Rahmen(i);
            if (!r || (r->Spalte == spalte && r->Zeile == zeile))
                continue;
            if (r->Spalte == spalte)
                passt = GroessennummerVonMassen(groesse(m).Breite, groesse(r->Groesse).Laenge) != KeineGroesse;
            else if (r->Zeile == zeile)
                passt = GroessennummerVonMassen(groesse(r->Groesse).Breite, groesse(m).Laenge) != KeineGroesse;
        }
        if (passt)
            maske |= quint16(1u << m);
    }
    return maske;
}

// Sets every slot of the column, taken or not, and changes the cells to the size with the new
// width and their old length. If there is no such size, the cell gets KeineGroesse, so the width
// should come from ErlaubteGroessen. Positions stay as they are until Anordnen. SetzeZeilenhoehe
// does the same for a row.
void TEindeckKombination::SetzeSpaltenbreite(int spalte, double breite)
{
    for (int zeile = 1; zeile <= Raster; ++zeile)
        if (TKasten* k = Kasten(spalte, zeile)) {
            k->Breite = breite;
            if (TEindeckrahmen* r = Zelle(spalte, zeile))
                r->SetzeGroesse(GroessennummerVonMassen(breite, groesse(r->Groesse).Laenge));
        }
}

void TEindeckKombination::SetzeZeilenhoehe(int zeile, double laenge)
{
    for (int spalte = 1; spalte <= Raster; ++spalte)
        if (TKasten* k = Kasten(spalte, zeile)) {
            k->Laenge = laenge;
            if (TEindeckrahmen* r = Zelle(spalte, zeile))
                r->SetzeGroesse(GroessennummerVonMassen(groesse(r->Groesse).Breite, laenge));
        }
}

// Moves the cells but does not classify them anew. As the twin rules depend on this gap, Berechne
// has to follow.
void TEindeckKombination::SetzeSeitenabstand(double wert)
{
    if (wert == Seitenabstand)
        return;
    Seitenabstand = wert;
    Anordnen();
}

void TEindeckKombination::SetzeHoehenabstand(double wert)
{
    if (wert == Hoehenabstand)
        return;
    Hoehenabstand = wert;
    Anordnen();
}

// Works in three steps: row lengths, column widths, then positions. The first cell found in a row
// or column sets its measure, and an empty one takes the standard size. The positions need the
// final measures and so come last.
void TEindeckKombination::Anordnen()
{
    const TFenstergroesse& standard = groesse(StandardKombiGroesse);
    for (int zeile = 1; zeile <= Raster; ++zeile) {
        double laenge = standard.Laenge;
        for (int spalte = 1; spalte <= Raster; ++spalte)
            if (const TEindeckrahmen* r = Zelle(spalte, zeile)) {
                laenge = groesse(r->Groesse).Laenge;
                break;
            }
        SetzeZeilenhoehe(zeile, laenge);
    }
    for (int spalte = 1; spalte <= Raster; ++spalte) {
        double breite = standard.Breite;
        for (int zeile = 1; zeile <= Raster; ++zeile)
            if (const TEindeckrahmen* r = Zelle(spalte, zeile)) {
                breite = groesse(r->Groesse).Breite;
                break;
            }
        SetzeSpaltenbreite(spalte, breite);
    }
    double y = 0;
    for (int zeile = 1; zeile <= Raster; ++zeile) {
        double x = 0;
        for (int spalte = 1; spalte <= Raster; ++spalte) {
            TKasten* k = Kasten(spalte, zeile);
            const RPunkt alt = k->Ursprung->GetPosition();
            k->Ursprung->SetPosition(RPunkt{x, y, alt.Z});
            // Verschieben works relative to the present place, so the shift is the target minus
            // the stored origin.
            if (k->Rahmen)
                k->Rahmen->Verschieben(x - k->Rahmen->UrsprungX, y - k->Rahmen->UrsprungY, 0);
            // Empty slots take up room as well. With widths 0.78 and 0.94 and a gap of 0.10,
            // column 2 starts at 0.88 and column 3 at 1.92.
            x += k->Breite + Seitenabstand;
        }
        // Any column would do, since all slots of a row have the same length by now.
        y += Kasten(1, zeile)->Laenge + Hoehenabstand;
    }
}

// Sets one bit per occupied neighbour, clockwise from the left one. The lower left cell of a block
// of two by two has neighbours above (2), above right (4) and to the right (8), which makes 14 and
// leads to part 1, variant 3.
int TEindeckKombination::nachbarmaske(const TEindeckrahmen& zelle) const
{
    const int c = zelle.Spalte;
    const int r = zelle.Zeile;
    struct Bit {
        int dc, dr, bit;
    };
    constexpr Bit kBits[] = {{-1, 0, 0x80}, {-1, 1, 0x01}, {0, 1, 0x02}, {1, 1, 0x04},
                             {1, 0, 0x08},  {1, -1, 0x10}, {0, -1, 0x20}, {-1, -1, 0x40}};
    int maske = 0;
    for (const Bit& b : kBits)
        if (Zelle(c + b.dc, r + b.dr))
            maske |= b.bit;
    return maske;
}

// Goes from the lowest row up, because many rules ask for the part of the cell below, which must
// already be the new one. In a block of two by two, the lower right cell has mask 131 and gets
// part 3; the upper right one has mask 224 and, with part 3 below it, gets part 6, variant 11.
void TEindeckKombination::Berechne()
{
    // Without cells the start lies above the end, so the loop over the rows does not run.
    int unterste = Raster + 1;
    int oberste = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TEindeckrahmen* r = Rahmen(i)) {
            unterste = std::min(unterste, r->Zeile);
            oberste = std::max(oberste, r->Zeile);
        }
    for (int zeile = unterste; zeile <= oberste; ++zeile)
        for (int i = 0; i < Count(); ++i) {
            TEindeckrahmen* zelle = Rahmen(i);
            if (!zelle || zelle->Zeile != zeile)
                continue;
            const int maske = nachbarmaske(*zelle);
            const TEindeckrahmen* links = Zelle(zelle->Spalte - 1, zeile);
            const TEindeckrahmen* rechts = Zelle(zelle->Spalte + 1, zeile);
            const TEindeckrahmen* darunter = Zelle(zelle->Spalte, zeile - 1);
            const auto gilt = [&](const Regel& regel) {
                if (regel.maske != maske)
                    return false;
                switch (regel.bedingung) {
                case Bedingung::Keine: return true;
                case Bedingung::LueckeRechts:
                    return rechts && nahe(abstand(rechts->Ecke(0), zelle->Ecke(3)), Zwillingsabstand);
                case Bedingung::LueckeLinks:
                    return links && nahe(abstand(links->Ecke(3), zelle->Ecke(0)), Zwillingsabstand);
                case Bedingung::Unten: return darunter && darunter->Teil == regel.untenTeil;
                case Bedingung::UntenNicht5: return darunter && darunter->Teil != 5;
                }
                return false;
            };
            // Stays in place when no rule fits, so an earlier part is overwritten in that case
            // too.
            const Regel* gefunden = &kKeineRegel;
            for (const Regel& regel : kRegeln)
                if (gilt(regel)) {
                    gefunden = &regel;
                    break;
                }
            const char* f = gefunden->farben;
            zelle->SetzeTeil(gefunden->teil, gefunden->variante, farbeVon(f[0]), farbeVon(f[1]), farbeVon(f[2]),
                             farbeVon(f[3]));
        }
}

// A regular shape is recognised only when it starts at column 1, row 1; the same shape further up
// or to the right counts as asymmetric. A single window may stand anywhere. Count and positions
// are checked together, so no extra cell goes unnoticed.
TEindeckKombiType TEindeckKombination::Kombityp() const
{
    const int n = Fensteranzahl();
    const auto alle = [&](std::initializer_list<std::pair<int, int>> zellen) {
        for (const auto& [c, r] : zellen)
            if (!Zelle(c, r))
                return false;
        return true;
    };
    const auto block = [&](int spalten, int zeilen) {
        for (int r = 1; r <= zeilen; ++r)
            for (int c = 1; c <= spalten; ++c)
                if (!Zelle(c, r))
                    return false;
        return true;
    };
    if (n == 2 && alle({{1, 1}, {2, 1}})) {
        const TEindeckrahmen* a = Zelle(1, 1);
        const TEindeckrahmen* b = Zelle(2, 1);
        // Tested before kt2neben, which has the same two cells and differs just in the gap.
        if (nahe(abstand(a->Ecke(3), b->Ecke(0)), Zwillingsabstand))
            return ktZwilling;
    }
    if (n == 1)
        return ktEinzelfenster;
    if (n == 2 && alle({{1, 1}, {2, 1}}))
        return kt2neben;
    if (n == 2 && alle({{1, 1}, {1, 2}}))
        return kt2ueber;
    if (n == 3 && alle({{1, 1}, {2, 1}, {3, 1}}))
        return kt3Neben;
    if (n == 3 && alle({{1, 1}, {1, 2}, {1, 3}}))
        return kt3Ueber;
    if (n == 4 && alle({{1, 1}, {2, 1}, {3, 1}, {4, 1}}))
        return kt4Neben;
    if (n == 4 && block(2, 2))
        return kt4Kassette;
    if (n == 6 && block(3, 2))
        return kt6Kassette;
    if (n == 8 && block(4, 2))
        return kt8Kassette;
    if (n == 9 && block(3, 3))
        return kt9Kassette;
    if (n == 12 && block(4, 3))
        return kt12Kassette;
    // Reads the parts, so Berechne must have run. An L of three cells at columns 1 and 2 of row 1
    // and column 1 of row 2 gets the parts 1, 3 and 4 and is valid.
    for (int i = 0; i < Count(); ++i)
        if (const TEindeckrahmen* r = Rahmen(i); r && r->Teil == TeilUngueltig)
            return ktInvalidAsymmetrisch;
    return ktAsymmetrisch;
}

int TEindeckKombination::Fensteranzahl() const
{
    // Cells outside the grid are not counted, so the result can be smaller than Count().
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (const TEindeckrahmen* r = Rahmen(i);
            r && r->Spalte >= 1 && r->Spalte <= Raster && r->Zeile >= 1 && r->Zeile <= Raster)
            ++n;
    return n;
}

bool TEindeckKombination::ReiheOhneZelleOben(int spalte, int zeile) const
{
    bool ergebnis = !Zelle(spalte, zeile + 1);
    // Follows the row to the left and then to the right as long as there are cells, and stops at
    // the first cell found in the row above.
    for (int c = spalte; Zelle(c, zeile) && ergebnis;) {
        --c;
        ergebnis = !Zelle(c, zeile + 1);
    }
    for (int c = spalte + 1; ergebnis && Zelle(c, zeile); ++c)
        ergebnis = !Zelle(c, zeile + 1);
    return ergebnis;
}

QString TEindeckKombination::Seitenabstandsbuchstabe(int spalte, int zeile) const
{
    const TEindeckrahmen* a = Zelle(spalte, zeile);
    const TEindeckrahmen* b = Zelle(spalte + 1, zeile);
    if (!a || !b)
        return QString();
    // Rounds the gap to whole hundredths, which is more tolerant than EindeckrahmenCode: 0.1204
    // gives F here, while the code would throw. Other gaps give an empty text, as does a missing
    // cell.
    switch (int(std::nearbyint(abstand(a->Ecke(3), b->Ecke(0)) * 100.0))) {
    case 10: return QStringLiteral("E");
    case 12: return QStringLiteral("F");
    case 14: return QStringLiteral("G");
    case 16: return QStringLiteral("H");
    default: return QString();
    }
}

bool TEindeckKombination::HatFassadenelementUnten() const
{
    // Row 1 is enough, as it is the lowest; the chain below each of its windows is searched to the
    // end.
    for (int spalte = 1; spalte <= Raster; ++spalte)
        if (const TEindeckrahmen* r = Zelle(spalte, 1); r && HatFassadenelement(r->Fenster))
            return true;
    return false;
}

void TEindeckKombination::Paint(const QRect& rect, Canvas& canvas)
{
    // The slots are painted first, so the coloured sides of the cells lie on top.
    for (auto& kasten : m_kaesten)
        kasten->Paint(rect, canvas);
    for (int i = 0; i < Count(); ++i)
        if (TEindeckrahmen* r = Rahmen(i))
            r->Paint(rect, canvas);
}

TCADBase* TEindeckKombination::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    // Asking the slots covers free and taken places alike, since a taken slot answers with its
    // cell.
    for (auto& kasten : m_kaesten)
        if (TCADBase* treffer = kasten->FindAt(mode, rect, x, y, extra))
            return treffer;
    return nullptr;
}

void TEindeckKombination::GetMinMax(RPunkt& min, RPunkt& max)
{
    min = RPunkt{0, 0, 0};
    // Starts from a full grid of the widest and longest window, each with the largest gap that has
    // a letter: 1.50 by 1.85 per place.
    max = RPunkt{Raster * (1.34 + 0.16), Raster * (1.60 + 0.25), 0};
    inherited::GetMinMax(min, max);
}

void TEindeckKombination::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    // The slots are not in the item list and need their own shift, or cells and slots would drift
    // apart.
    for (auto& kasten : m_kaesten)
        kasten->Ursprung->Verschieben(dx, dy, dz);
}
