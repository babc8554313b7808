// The project-XML form of plane areas: outline, kinds and a few values; the
// reader rebuilds the frame from the corners.
#include "cad/Flaeche.h"
#include "cad/FlaecheIntern.h"
#include "cad/Flachdachflaeche.h"
#include "cad/Modellhilfen.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Writes a plane area as an XML element and reads it back, with fixed words standing for the
// numeric kinds. Saving puts the attributes first, then cut-outs, corners, the decomposed pieces
// and the base line. Loading starts in CreateFromXML or LeseFehlflaecheXML, which check the
// nesting depth of the whole element before leseFlaeche and leseFehlflaeche call each other down
// through the cut-outs. The position of a word in its table is the enum value, so both directions
// depend on the order of the tables.
constexpr std::array<const char*, 8> FlaechenTypXML = {"Unbekannt", "Dachflaeche", "Wand",  "Fenster",
                                                       "Oeffnung",  "Jede",        "Umriss", "Flachdach"};

// The size follows itEnde: a new enumerator without a word here would leave a null pointer at the
// end, which xmlIndex would hand to strcmp. The split literal ends the hex escape, since the
// following e would otherwise count as a hex digit.
constexpr std::array<const char*, itEnde + 1> UnterTypXML = {
    "Standard", "Gaube", "Kamin", "Fehlflaeche", "Jede", "Sichtschalung", "Nicht Sichtschalung", "Ziegel",
    "geschnittener Ziegel", "geschnittener Ziegel (klein)", "Kegelflaeche", "Fenster", "Attika Innenflaeche",
    "Attika Au\xC3\x9F" "enflaeche", "Attika Deckelflaeche", "res1", "res2", "res3", "res4", "res5", "res6",
    "res7", "res8", "res9", "Ende"};

// Cut-outs inside cut-outs: a drawing nests two or three (a window in an
// opening); deeper than this is a damaged or hostile file.
constexpr int MaxFehlflaechenTiefe = 16;

// Compares exactly, case included: "Wand" in FlaechenTypXML gives 2. A missing attribute reads as
// empty text, matches no word and gives -1.
template <std::size_t N>
int xmlIndex(const std::array<const char*, N>& namen, const char* text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (std::strcmp(namen[i], text) == 0)
            return int(i);
    return -1;
}

QString zahl(double wert)
{
    return Format(QStringLiteral("%g"), {wert});
}

// The take-off class GUID: the roof-area table for roof areas, the wall-area
// table for every other kind (an empty kind gives the wall class 0).
QUuid typGUID(const TMengenTyp& typ)
{
    const TMengenHauptTyp tabelle = typ.HauptTyp == htDachflaechen ? htDachflaechen : htWandflaechen;
    const TMengenTypFamilie* familie = UnterTypFamilie(tabelle);
    // A subtype beyond the family's rows falls back to its first row, as the sum below could
    // otherwise land outside the family.
    const int index = typ.UnterTyp < familie->Anzahl ? typ.UnterTyp : 0;
    return MengenTypGUIDs[familie->ErsteZeile + index];
}

void leseFlaeche(TFlaeche& f, pugi::xml_node node, int tiefe);

void leseFehlflaeche(TFlaeche& f, pugi::xml_node c, int tiefe)
{
    auto fehl = std::make_unique<TFehlFlaeche>(0.0);
    // Reads the base part only. TFlaeche::CreateFromXML would count the depth from 0 again and
    // read the corners a second time.
    fehl->TCADBase::CreateFromXML(c, 300, 200);
    leseFlaeche(*fehl, c, tiefe);
    // The parent takes the cut-out over only once it is read completely; an exception before this
    // frees it.
    f.Fehlflaechen->Add(fehl.release());
}

[[noreturn]] void zuTief()
{
    throw EReadError(
        Format(QStringLiteral("Fläche: Fehlflächen sind tiefer als %d Ebenen geschachtelt"), {MaxFehlflaechenTiefe}));
}

// Refuses a too deep element before any area of it is built, without recursion.
void pruefeTiefe(pugi::xml_node node, int tiefe)
{
    // Open elements wait in this list instead of on the call stack, so even extreme nesting
    // reaches the limit without exhausting the stack.
    std::vector<std::pair<pugi::xml_node, int>> offen{{node, tiefe}};
    while (!offen.empty()) {
        // A copy, because pop_back destroys the entry.
        const auto [n, t] = offen.back();
        offen.pop_back();
        // With the outer area at 0, the sixteenth nested level still passes and the seventeenth
        // throws.
        if (t > MaxFehlflaechenTiefe)
            zuTief();
        for (pugi::xml_node c = n.child("_Flaeche_"); c; c = c.next_sibling("_Flaeche_"))
            offen.emplace_back(c, t + 1);
    }
}

// Appends corners and cut-outs to those f already holds. Attributes that are missing, or kinds
// with an unknown word, leave the value f had.
void leseFlaeche(TFlaeche& f, pugi::xml_node node, int tiefe)
{
    if (tiefe > MaxFehlflaechenTiefe)
        zuTief();
    if (const int i = xmlIndex(FlaechenTypXML, node.attribute("Typ").value()); i >= 0)
        f.Typ = TFlaechenTyp(i);
    if (const int i = xmlIndex(UnterTypXML, node.attribute("UnterTyp").value()); i >= 0)
        f.UnterTyp = TInternalType(i);
    // Project XML is also the save format: name, identity and overhang come back.
    if (pugi::xml_attribute a = node.attribute("Name"))
        f.Name = QString::fromUtf8(a.value());
    if (pugi::xml_attribute a = node.attribute("GUID")) {
        const TGUID guid = TextToGUID(QString::fromUtf8(a.value()));
        if (!IsNullGUID(guid))
            f.GUID = guid;
    }
    if (pugi::xml_attribute a = node.attribute("Ueberstand"))
        f.Ueberstand = StrToFloatAny(QString::fromUtf8(a.value()));

    // Corners are added in document order, which is the order of the outline. Polygone and
    // Grundlinie match no name below and are passed over.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const char* name = c.name();
        if (std::strcmp(name, "_Flaeche_") == 0) {
            leseFehlflaeche(f, c, tiefe + 1);
        } else if (std::strcmp(name, "TPunkt") == 0 || std::strcmp(name, "TSchnittpunkt") == 0) {
            // Both element names come back as a plain TPunkt.
            auto punkt = std::make_unique<TPunkt>(false);
            punkt->CreateFromXML(c, 300, 200);
            f.Add(punkt.release());
        }
    }
    if (pugi::xml_attribute a = node.attribute("CoverageLength"))
        f.CoverageLength = StrToFloatAny(QString::fromUtf8(a.value()));
    if (std::strcmp(node.attribute("Wandfenster").value(), "1") == 0)
        f.Optionen |= foWandfenster;
    // Must stay behind the loop, since the frame is calculated from the corners added there.
    f.CalcLage(false);
}

} // namespace

void SchreibeFlaechenteileXML(TFlaeche& f, pugi::xml_node e, qint32 width, qint32 height)
{
    // Cut-outs and corners are written with the same fixed 300 and 200 the reader passes; only the
    // pieces get the caller's width and height.
    for (int i = 0; i < f.Fehlflaechen->Count(); ++i)
        if (TCADBase* fehl = f.Fehlflaechen->Child(i))
            fehl->SaveToXML(e, 300, 200);
    for (int i = 0; i < f.Count(); ++i)
        if (auto* c = dynamic_cast<TPunkt*>(f.Child(i)))
            c->SaveToXML(e, 300, 200);
    // Runs the decomposition if there is none yet, so saving can also log or show its message. An
    // area without pieces gets no Polygone element.
    TCADBase* einzelflaechen = f.GetEinzelflaechen();
    if (einzelflaechen->Count() > 0)
        einzelflaechen->SaveToXML(NewXMLElement(e, QStringLiteral("Polygone")), width, height);
}

void LeseFehlflaecheXML(TFlaeche& f, pugi::xml_node element)
{
    // Starts at 1 because the element is itself a cut-out, one level below f.
    pruefeTiefe(element, 1);
    leseFehlflaeche(f, element, 1);
}

const char* UnterTypXMLWort(TInternalType typ)
{
    // A value past the table is written with the word of itNone.
    return UnterTypXML[typ < UnterTypXML.size() ? typ : itNone];
}

int UnterTypAusXML(const char* wort)
{
    return xmlIndex(UnterTypXML, wort);
}

void TFlaeche::DescribeXML(pugi::xml_node node)
{
    pugi::xml_node e = NewXMLElement(node, QStringLiteral("_Flaeche_"), {QStringLiteral("Typ"), QStringLiteral("UnterTyp")},
                                     {QStringLiteral("Wand/Dach/unbekannt"), QStringLiteral("Standard/Gauben/Kamin/Klein")});
    TPunkt punkt;
    punkt.DescribeXML(e);
    punkt.DescribeXML(e);
}

void TFlaeche::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    const QUuid typ = typGUID(GetMengenTyp());
    const QString elementName = IstFlachdachflaeche(*this) ? QStringLiteral("_Flachdachflaeche_")
                                                           : QStringLiteral("_Flaeche_");
    // Names and values pair up by position, so an entry added here needs its value at the same
    // place in werte. leseFlaeche does not take TYPGUID, Traufhoehe and AufmassAusgabe back.
    QStringList namen{QStringLiteral("Name"),       QStringLiteral("GUID"),           QStringLiteral("TYPGUID"),
                      QStringLiteral("Typ"),        QStringLiteral("UnterTyp"),       QStringLiteral("Ueberstand"),
                      QStringLiteral("Traufhoehe"), QStringLiteral("AufmassAusgabe"), QStringLiteral("CoverageLength")};
    QStringList werte{Name,
                      GUIDToText(GUID),
                      GUIDToText(typ),
                      QString::fromUtf8(FlaechenTypXML[Typ < FlaechenTypXML.size() ? Typ : ftUnbekannt]),
                      QString::fromUtf8(UnterTypXMLWort(UnterTyp)),
                      zahl(Ueberstand),
                      zahl(pt1->Z),
                      Format(QStringLiteral("%d"), {GetAufmassAusgabe() ? 1 : 0}),
                      zahl(CoverageLength)};
    // Written only when set; the reader sets the flag for "1" and never clears it.
    if (IstWandfenster()) {
        namen << QStringLiteral("Wandfenster");
        werte << QStringLiteral("1");
    }
    pugi::xml_node e = NewXMLElement(node, elementName, namen, werte);
    SchreibeFlaechenteileXML(*this, e, width, height);
    pugi::xml_node grundlinie = NewXMLElement(e, QStringLiteral("Grundlinie"));
    pt1->SaveToXML(grundlinie, width, height);
    pt2->SaveToXML(grundlinie, width, height);
    // The hook is optional and runs last, when the element already holds all other parts.
    if (EindeckungXMLHook)
        EindeckungXMLHook(this, e);
}

void TFlaeche::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    // Throws before leseFlaeche adds anything, so a refused element leaves no partly read
    // cut-outs.
    pruefeTiefe(node, 0);
    leseFlaeche(*this, node, 0);
}
