// The building in the project XML (element "Dach": writing, documentation,
// reading) and its roof element in the WETO roof file, a text file written
// line by line.

#include "building/Dach.h"
#include "building/Gaube.h"

#include "building/Dachfenster.h"
#include "roofparts/Dachsystem.h"
#include "cad/Flaeche.h"
#include "cad/Modellhilfen.h"
#include "datapool/vubGUID.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <QTextStream>

#include <cstring>
#include <memory>

namespace {

QString zahl(double wert)
{
    return Format(QStringLiteral("%g"), {wert});
}

// pugixml gives an empty string for a missing attribute, so this needs no check of its own. Where
// missing and empty must differ, the caller tests the attribute first, as LeseXMLKopf does.
QString text(pugi::xml_attribute a)
{
    return QString::fromUtf8(a.value());
}

bool istName(pugi::xml_node node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

// The area classes of the building's element, by element name; none for
// another name. A class that is not registered reads as a plain area.
std::unique_ptr<TFlaeche> neueFlaecheFuer(pugi::xml_node node)
{
    static constexpr std::pair<const char*, const char*> klassen[] = {
        {"_Flaeche_", "TFlaeche"}, {"_Flachdachflaeche_", "TFlachdachflaeche"}, {"_Flachdachwand_", "TFlachdachwand"}};
    for (const auto& [element, klasse] : klassen) {
        if (!istName(node, element))
            continue;
        const TQivPersistentClass* cls = FindStreamClassByName(QString::fromLatin1(klasse));
        // The InheritsFrom test is what permits the static_cast below: NewInstance returns
        // whatever class is registered under the name, and only a descendant of TFlaeche may be
        // cast this way.
        if (cls && !cls->IsAbstract() && cls->InheritsFrom(TFlaeche::StaticClass))
            return std::unique_ptr<TFlaeche>(static_cast<TFlaeche*>(cls->NewInstance()));
        return std::make_unique<TFlaeche>(0.0);
    }
    return nullptr;
}

// Null means that the element is not an area. CreateFromXML uses this to go on to its remaining
// element names, so an unknown name must not raise an error here.
std::unique_ptr<TFlaeche> leseFlaeche(pugi::xml_node node)
{
    std::unique_ptr<TFlaeche> f = neueFlaecheFuer(node);
    if (f)
        f->CreateFromXML(node, 300, 200);
    return f;
}

// The element name names a class; only classes of roof-system parts are
// created, so a file cannot make the reader build any other object.
std::unique_ptr<TDachsystem> leseDachsystemteil(pugi::xml_node node)
{
    const QString name = QString::fromUtf8(node.name());
    const TQivPersistentClass* cls = FindStreamClassByName(name);
    // The base class itself is refused as well as abstract and unrelated ones. A refused part is
    // logged and left out while reading goes on, unlike an unknown direct child of the building's
    // element, which makes CreateFromXML throw.
    if (!cls || cls == &TDachsystem::StaticClass || cls->IsAbstract() || !cls->InheritsFrom(TDachsystem::StaticClass)) {
        WriteLog(Format(QStringLiteral("Dach: unbekanntes Dachsystemteil \"%s\" übergangen"), {name}), llWarnung);
        return nullptr;
    }
    std::unique_ptr<TDachsystem> teil(static_cast<TDachsystem*>(cls->NewInstance()));
    teil->CreateFromXML(node, 300, 200);
    return teil;
}

// --- WETO ---

QString wetoText(const QString& wert)
{
    // Works through the source once and writes to a second string, so the ampersand of an inserted
    // entity is not escaped again.
    QString s;
    s.reserve(wert.size());
    for (QChar c : wert) {
        switch (c.unicode()) {
        case '&': s += QStringLiteral("&amp;"); break;
        case '<': s += QStringLiteral("&lt;"); break;
        case '>': s += QStringLiteral("&gt;"); break;
        case '"': s += QStringLiteral("&quot;"); break;
        case '\'': s += QStringLiteral("&apos;"); break;
        // XML 1.0 holds no other control characters: a reader would refuse the file.
        case '\t':
        case '\n':
        case '\r': s += c; break;
        default:
            if (c.unicode() >= 0x20)
                s += c;
        }
    }
    return s;
}

// From the wall through the list in one direction (wrapping), over further
// walls: the first other area when its direction is the wall's.
TFlaeche* naechsteDachflaeche(const std::vector<TFlaeche*>& liste, size_t wand, int schritt)
{
    const size_t n = liste.size();
    for (size_t k = 1; k < n; ++k) {
        // Wraps round in both directions. With five areas, wand 1 and schritt -1, the indices are
        // 0, 4, 3 and 2; adding n before subtracting k keeps the unsigned value from running below
        // 0.
        TFlaeche* f = liste[schritt > 0 ? (wand + k) % n : (wand + n - k) % n];
        if (f->Typ == ftWand)
            continue;
        // The first area that is not a wall decides. If its direction differs, the search ends
        // with null instead of looking further, and the caller tries the other direction.
        return IsSameWinkel(f->Gamma, liste[wand]->Gamma) ? f : nullptr;
    }
    return nullptr;
}

int eckenIn(TFlaeche& flaeche, TFlaeche& wand)
{
    int n = 0;
    for (int i = 0; i < wand.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(wand.Child(i)); p && flaeche.PunktInFlaeche(p->GetPosition(), false))
            ++n;
    return n;
}

bool liegtGanzIn(TFlaeche& flaeche, TFlaeche& in)
{
    // Without this test an area with no corners would count as lying inside whatever area it is
    // compared with, as the loop would find nothing against it.
    if (flaeche.Count() == 0)
        return false;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(flaeche.Child(i)); p && !in.PunktInFlaeche(p->GetPosition(), false))
            return false;
    return true;
}

} // namespace

QString WetoAttributText(const QString& wert)
{
    return wetoText(wert);
}

// --- project XML ---------------------------------------------------------------------------

pugi::xml_node TDach::SaveDachElement(pugi::xml_node node, qint32 width, qint32 height)
{
    // Names and values are matched by position, so an attribute added to one list needs its value
    // at the same place in the other.
    pugi::xml_node e = NewXMLElement(
        node, QStringLiteral("Dach"),
        {QStringLiteral("Name"), QStringLiteral("GUID"), QStringLiteral("RefPointX"), QStringLiteral("RefPointY"),
         QStringLiteral("Grundwinkel"), QStringLiteral("Tag"), QStringLiteral("AufmassAusgabe")},
        {Name, GUID->GetGUIDString(), zahl(RefPoint->X), zahl(RefPoint->Y), zahl(Grundwinkel),
         QString::number(Typnummer), Format(QStringLiteral("%d"), {GetAufmassAusgabe() ? 1 : 0})});
    if (!WetoRoofData.isEmpty())
        NewXMLTextElement(e, QStringLiteral("WetoRoofData"), WetoRoofData);
    TCADBase::SaveToXML(e, width, height);
    if (TCADBase* teile = GetDachsystemteile(); teile && teile->Count() > 0)
        teile->SaveToXML(NewXMLElement(e, QStringLiteral("Dachsystemteile")), width, height);
    pugi::xml_node standard = NewXMLElement(e, QStringLiteral("Standardflaechen"));
    // Both calls stay ahead of OriginalFlaechen->SaveToXML, so that what they change in those
    // areas still reaches the file.
    ErneuereWandfenster(QStringLiteral("ZXML speichern"));
    FlaechendatenInOriginale();
    OriginalFlaechen->SaveToXML(standard, width, height);
    return e;
}

void TDach::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    SaveDachElement(node, width, height);
}

void TDach::DescribeXML(pugi::xml_node node)
{
    pugi::xml_node e = NewXMLElement(
        node, QStringLiteral("Dach"),
        {QStringLiteral("GUID"), QStringLiteral("Name"), QStringLiteral("RefpointX"), QStringLiteral("RefpointY"),
         QStringLiteral("Grundwinkel"), QStringLiteral("Tag")},
        {QStringLiteral("eindeutige ID"), QStringLiteral("Bezeichnung des Daches"),
         QStringLiteral("Verschiebung in X Richtung"), QStringLiteral("Verschiebung in Y Richtung"),
         QStringLiteral("Drehwinkel"), QStringLiteral("Typnummer")});
    TFlaeche(0.0).DescribeXML(e);
    NewXMLElement(e, QStringLiteral("Standardflaechen"), {QStringLiteral("Kommentar")},
                  {QStringLiteral("Liste der orginalflächen (ohne Verschneidung)")});
    NewXMLElement(e, QStringLiteral("Standardwerte"), {QStringLiteral("Class"), QStringLiteral("Kommentar")},
                  {QStringLiteral("Name der Dachklasse"), QStringLiteral("Darunter Werte abhängig vom Typ des Daches")});
}

// An attribute missing from the element leaves its member as it was. A Tag that is present but not
// a whole number sets Typnummer to 0: " 12 " gives 12, "12a" gives 0.
void TDach::LeseXMLKopf(pugi::xml_node node)
{
    if (pugi::xml_attribute a = node.attribute("RefPointX"))
        RefPoint->X = StrToFloatAny(text(a));
    if (pugi::xml_attribute a = node.attribute("RefPointY"))
        RefPoint->Y = StrToFloatAny(text(a));
    if (pugi::xml_attribute a = node.attribute("Grundwinkel"))
        Grundwinkel = StrToFloatAny(text(a));
    if (pugi::xml_attribute a = node.attribute("GUID"))
        GUID->SetGUIDString(text(a));
    if (pugi::xml_attribute a = node.attribute("Tag")) {
        bool ok = false;
        const qint32 tag = text(a).trimmed().toInt(&ok);
        Typnummer = ok ? tag : 0;
    }
    if (pugi::xml_attribute a = node.attribute("Name"))
        Name = text(a);
}

void TDach::LeseStandardwerte(pugi::xml_node node)
{
    WerteArray.clear();
    // The values are told apart by position alone. Skipping nodes that are not elements keeps a
    // comment or white space in the file from shifting the ones after it.
    for (pugi::xml_node w = node.first_child(); w; w = w.next_sibling())
        if (w.type() == pugi::node_element)
            WerteArray.push_back(StrToFloatAny(text(w.attribute("Value"))));
}

void TDach::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    LeseXMLKopf(node);

    // The named containers are tested first. Other names go to leseFlaeche, and where that returns
    // null the chain continues with the roof data and finally the exception. A new element name
    // therefore needs its own branch ahead of the last one.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (istName(c, "Standardwerte")) {
            LeseStandardwerte(c);
        } else if (istName(c, "Standardflaechen")) {
            // An element that is not an area is passed over silently here. The unique_ptr holds
            // the area until release() hands it to the list.
            for (pugi::xml_node f = c.first_child(); f; f = f.next_sibling())
                if (f.type() == pugi::node_element)
                    if (std::unique_ptr<TFlaeche> flaeche = leseFlaeche(f))
                        OriginalFlaechen->Add(flaeche.release());
        } else if (istName(c, "Dachsystemteile")) {
            for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling())
                if (t.type() == pugi::node_element)
                    if (std::unique_ptr<TDachsystem> teil = leseDachsystemteil(t))
                        GetDachsystemteile()->Add(teil.release());
        } else if (std::unique_ptr<TFlaeche> flaeche = leseFlaeche(c)) {
            // A building whose areas belong to others (a window combination
            // shows its elements' areas) takes none from the file.
            if (OwnsObjects())
                Add(flaeche.release());
        } else if (istName(c, "WetoRoofData")) {
            // The text is the value of the first child node. An empty element has none and leaves
            // WetoRoofData unchanged.
            if (pugi::xml_node inhalt = c.first_child())
                WetoRoofData = QString::fromUtf8(inhalt.value());
        } else {
            throw Exception(Format(QStringLiteral("unexpected Nodetype in TDach.CreateFromXML %s"),
                                   {QString::fromUtf8(c.name())}));
        }
    }
    // The loop takes the children in whatever order the file has them, so the work on the parts
    // waits until the areas have been read too. The turning below needs the Dachflaeche of each
    // part and skips parts without one.
    TCADBase* teile = GetDachsystemteile();
    ConvertToDurchdringungen(*teile);
    OrdneDachsystemteileZu();
    // A part that may move freely takes the direction of its area.
    for (int i = 0; i < teile->Count(); ++i)
        if (auto* teil = dynamic_cast<TDachsystem*>(teile->Child(i)); teil && teil->Dachflaeche && teil->IsFreiVerschiebbar())
            teil->DrehenGrad(teil->GetPosition(), 0, 0, teil->Dachflaeche->Gamma);
}

// --- WETO roof file --------------------------------------------------------------------------

TFlaeche* TDach::WetoDachflaecheZu(TFlaeche& wand)
{
    // Tries the sources in a fixed order: the neighbours of the wall in OriginalFlaechen, forwards
    // and then backwards, next the Hilfsflaechen by direction alone, last the current areas of the
    // building. The result is not null, since a search without success ends in the exception.
    const std::vector<TFlaeche*> originale = FlaechenIn(*OriginalFlaechen);
    for (size_t i = 0; i < originale.size(); ++i) {
        if (originale[i] != &wand)
            continue;
        if (TFlaeche* f = naechsteDachflaeche(originale, i, 1))
            return f;
        if (TFlaeche* f = naechsteDachflaeche(originale, i, -1))
            return f;
        break;
    }
    for (TFlaeche* f : FlaechenIn(*Hilfsflaechen))
        if (IsSameWinkel(f->Gamma, wand.Gamma))
            return f;
    // Direction alone is not enough here: at least two corners of the wall must also lie in the
    // area. If several areas qualify, the last one in child order is taken.
    TFlaeche* gefunden = nullptr;
    for (TFlaeche* f : FlaechenIn(*this))
        if (f->Typ != wand.Typ && IsSameWinkel(f->Gamma, wand.Gamma) && eckenIn(*f, wand) > 1)
            gefunden = f;
    if (!gefunden)
        throw Exception(Translate(QStringLiteral("Der Wandfläche folgt keine Dachfläche mit gleichem Gamma!")));
    return gefunden;
}

void TDach::WriteWetoXML(QTextStream& datei)
{
    datei << Format(QStringLiteral("<roof name=\"%s\" atticfloorlevel=\"%.3f\">"), {wetoText(Name), Dachgeschosshoehe})
          << '\n';
    // A wall without corners has no place in the plan to give.
    for (TFlaeche* wand : FlaechenIn(*OriginalFlaechen))
        if (wand->Typ == ftWand && wand->Count() > 0)
            writeWetoWand(datei, *wand);
    datei << "</roof>\n";
}

void TDach::writeWetoWand(QTextStream& datei, TFlaeche& wand)
{
    TFlaeche* dach = WetoDachflaecheZu(wand);
    // The current areas lying wholly in the roof area count as that area.
    auto gehoertZu = [&](TFlaeche* f) {
        if (!f)
            return false;
        if (f == dach)
            return true;
        // IndexOf limits this to children of this building, so a window or dormer on another
        // building is not counted even if its area lies within dach.
        return IndexOf(f) >= 0 && liegtGanzIn(*f, *dach);
    };
    std::vector<TFlaeche*> fenster;
    std::vector<TGaube*> gauben;
    if (AktuellesProjekt)
        for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
            if (auto* df = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(i))) {
                // A window has its roof area only with the four corners of its outline.
                if (TFlaeche* dachflaeche = df->GetDachflaeche(); gehoertZu(dachflaeche))
                    fenster.push_back(static_cast<TFlaeche*>(df->Child(0)));
            } else if (auto* gaube = dynamic_cast<TGaube*>(AktuellesProjekt->Child(i))) {
                if (gehoertZu(gaube->GetTraufflaeche()))
                    gauben.push_back(gaube);
            }
        }

    auto* letzte = dynamic_cast<TPunkt*>(wand.Child(wand.Count() - 1)); // the wall has corners
    auto* erste = dynamic_cast<TPunkt*>(wand.Child(0));
    const RPunkt a = letzte ? letzte->GetPosition() : RPunkt{};
    const RPunkt b = erste ? erste->GetPosition() : RPunkt{};
    // The section runs from the last corner to the first. In a wall built like those of
    // CalcWaende, with the upper outline between the two base corners, these are the ends of the
    // base line.
    datei << Format(QStringLiteral(" <section x=\"%g\" y=\"%g\" x2=\"%g\" y2=\"%g\">"), {a.X, a.Y, b.X, b.Y}) << '\n';
    // An area without an eaves corner (a plane not yet solved) gives the
    // height of its eaves line.
    const TPunkt* traufe = dach->FindTraufpunkt();
    // The height is given above the attic floor: an eaves corner at 5.5 with Dachgeschosshoehe 3
    // gives 2.5.
    const double hoehe = (traufe ? traufe->Z : dach->pt1->Z) - Dachgeschosshoehe;
    datei << Format(QStringLiteral("    <crease overhang=\"%g\" pitch=\"%g\" height=\"%g\""),
                    {dach->Ueberstand, dach->Alpha, hoehe});
    // Without windows the crease element closes itself; with windows it stays open to hold them
    // and is closed after the loop.
    if (fenster.empty()) {
        datei << " />\n";
    } else {
        datei << ">\n";
        for (TFlaeche* f : fenster) {
            // The element needs four corners. If the outline has fewer, or a child is not a point,
            // the places concerned keep their default value.
            RPunkt p[4];
            for (int k = 0; k < 4 && k < f->Count(); ++k)
                if (auto* e = dynamic_cast<TPunkt*>(f->Child(k)))
                    p[k] = e->GetPosition();
            datei << Format(QStringLiteral("          <window x1=\"%g\" y1=\"%g\" z1=\"%g\" x2=\"%g\" y2=\"%g\" z2=\"%g\" "
                                           " x3=\"%g\" y3=\"%g\" z3=\"%g\" x4=\"%g\" y4=\"%g\" z4=\"%g\" />"),
                            {p[0].X, p[0].Y, p[0].Z, p[1].X, p[1].Y, p[1].Z, p[2].X, p[2].Y, p[2].Z, p[3].X, p[3].Y,
                             p[3].Z})
                  << '\n';
        }
        datei << "    </crease>\n";
    }
    // Dormers are written after the crease but before the section closes, so they stand beside the
    // crease in the section of their wall.
    for (TGaube* gaube : gauben)
        gaube->WriteWetoXML(datei);
    datei << " </section>\n";
}
