/*
 * Turns a project into an XML tree and back, and writes a described sample of the format. Saving
 * builds the tree, strips control characters from it, serialises it as UTF-8 and replaces the file
 * in one step, with the positions' pictures in a folder beside it. Reading parses the bytes, makes
 * a new project the current one and fills in its data, buildings and titles; placing dormers,
 * intersecting and rebuilding gutters come last because they work on the complete list of
 * buildings. The tables of project values and wind-suction options serve both directions, and
 * numbers need "." as the decimal separator throughout.
 */
#include "project/ProjektXML.h"

#include "building/Dachfenster.h"
#include "building/Flachdach.h"
#include "building/StdFlachdach.h"
#include "building/Gaube.h"
#include "building/StandardDach.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <sstream>

namespace {

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

// --- the values of "Projektdaten" ---------------------------------------------------------

struct Projektwert {
    const char* name;
    // A pointer to the member lets the writer read and the reader set the same field through one
    // row.
    double TProjekt::*feld;
    // Used by the writer only; the reader parses the number whatever its count of decimals.
    const char* format;
};

// A row added here is both written and read. The decimals limit what survives a save: 0.0354 is
// kept by "%.4f" but would come back as 0.035 from "%.3f".
const Projektwert Projektwerte[] = {
    {"Regenspende5_5", &TProjekt::Regenspende5_5, "%.3f"},
    {"Regenspende5_100", &TProjekt::Regenspende5_100, "%.3f"},
    {"Abflussbeiwert", &TProjekt::Abflussbeiwert, "%.3f"},
    {"Sicherheitsfaktor", &TProjekt::Sicherheitsfaktor, "%.3f"},
    {"Ueberflutungshoehe", &TProjekt::Ueberflutungshoehe, "%.3f"},
    {"PlattenLaenge", &TProjekt::PlattenLaenge, "%.3f"},
    {"PlattenBreite", &TProjekt::PlattenBreite, "%.3f"},
    {"PlattenGefaelle", &TProjekt::PlattenGefaelle, "%.3f"},
    {"PlattenLambda", &TProjekt::PlattenLambda, "%.4f"},
    {"BefestigerFd", &TProjekt::BefestigerFd, "%.3f"},
    {"BefestigerChi", &TProjekt::BefestigerChi, "%.5f"},
};

// --- the wind-suction options --------------------------------------------------------------

enum class WsoArt { Text, Int32, Int64, Byte, Double };

// One option of the record: its element name, how its bytes are to be read and where they lie. The
// offset must fit the kind, since the accessors are chosen by the kind alone.
struct WsoFeld {
    const char* name;
    WsoArt art;
    int offset;
    int laenge; // texts only
};

using W = TWindsogoptionen;
// Shares its name with the UTF-8 helper above; the second argument selects this one. Offset and
// length are taken from the record's own constant, so they are not repeated in the table.
constexpr WsoFeld text(const char* name, W::Text t)
{
    return {name, WsoArt::Text, t.Offset, t.Laenge};
}
constexpr WsoFeld feld(const char* name, WsoArt art, int offset)
{
    return {name, art, offset, 0};
}

// The order of the rows is the order of the elements written. The reader finds each element by
// name, so a file may hold them in another order.
const WsoFeld WsoFelder[] = {
    text("wsoPLZ", W::wsoPLZ),
    feld("wsoWindlastZone", WsoArt::Int32, W::wsoWindlastZone),
    text("wsoSchneelastZone", W::wsoSchneelastZone),
    feld("wsoHoeheNN", WsoArt::Int32, W::wsoHoeheNN),
    feld("wsondtl", WsoArt::Byte, W::wsondtl),
    text("wsoEindeckung", W::wsoEindeckung),
    feld("wsoEindeckungAbsIdx", WsoArt::Int64, W::wsoEindeckungAbsIdx),
    text("wsoDeckbreiteMin", W::wsoDeckbreiteMin),
    text("wsoDeckbreiteMax", W::wsoDeckbreiteMax),
    text("wsoDecklaengeMin", W::wsoDecklaengeMin),
    text("wsoDecklaengeMax", W::wsoDecklaengeMax),
    text("wsoGewicht", W::wsoGewicht),
    text("wsoDBOGLinks", W::wsoDBOGLinks),
    text("wsoDBOGRechts", W::wsoDBOGRechts),
    feld("wsoUseSmallestRect", WsoArt::Byte, W::wsoUseSmallestRect),
    feld("wsoRoundUp", WsoArt::Byte, W::wsoRoundUp),
    text("wsoOrt", W::wsoOrt),
    text("wsoOrtsteil", W::wsoOrtsteil),
    text("wsoRegBez", W::wsoRegBez),
    text("wsoKreis", W::wsoKreis),
    text("wsoLand", W::wsoLand),
    text("wsoUserDeckbreite", W::wsoUserDeckbreite),
    text("wsoUserDecklaenge", W::wsoUserDecklaenge),
    text("wsoZiegelname", W::wsoZiegelname),
    feld("wsoOnlySummarized", WsoArt::Byte, W::wsoOnlySummarized),
    feld("wsoHerleitung", WsoArt::Byte, W::wsoHerleitung),
    feld("wsoEinzelflaechenAufmass", WsoArt::Byte, W::wsoEinzelflaechenAufmass),
    feld("wsoGL", WsoArt::Byte, W::wsoGL),
    feld("wsoStroemschicht", WsoArt::Byte, W::wsoStroemschicht),
    feld("wsoKlammerGruppe", WsoArt::Byte, W::wsoKlammerGruppe),
    feld("wsoPrintSeparateDrawingPage", WsoArt::Byte, W::wsoPrintSeparateDrawingPage),
    feld("wsoKlammerkraft", WsoArt::Double, W::wsoKlammerkraft),
    feld("wsoFachregelKlammer", WsoArt::Byte, W::wsoFachregelKlammer),
    text("wsoKlammerbezeichnung", W::wsoKlammerbezeichnung),
    feld("wsoFreigabe", WsoArt::Byte, W::wsoFreigabe),
    feld("wsoHerleitungJedeFlaeche", WsoArt::Byte, W::wsoHerleitungJedeFlaeche),
};
// Stops the build when a row is lost or added without thought; a new option needs this number
// raised too.
static_assert(std::size(WsoFelder) == 36);

QString wsoWert(const W& w, const WsoFeld& f)
{
    switch (f.art) {
    case WsoArt::Text:
        return w.Lies({f.offset, f.laenge});
    case WsoArt::Int32:
        return Format(QStringLiteral("%d"), {w.Int32(f.offset)});
    case WsoArt::Int64:
        return Format(QStringLiteral("%d"), {w.Int64(f.offset)});
    case WsoArt::Byte:
        // Widened to int so that the byte is formatted as a number and not taken for a character.
        return Format(QStringLiteral("%d"), {int(w.Byte(f.offset))});
    case WsoArt::Double:
        return Format(QStringLiteral("%.3f"), {w.Double(f.offset)});
    }
    return {};
}

// Only the two switches that new options have on come back as 1 when missing.
bool vorgabeEins(const WsoFeld& f)
{
    return f.offset == W::wsoUseSmallestRect || f.offset == W::wsoStroemschicht;
}

// Fills the record from the child elements, row by row. What the element does not mention keeps
// the value it has in the record, except for the two switches that default to 1.
void leseWindsogoptionen(pugi::xml_node element, W& w)
{
    // Set before any option is looked at, so even an element without children marks the record.
    w.SetByte(W::Gesetzt, 1);
    for (const WsoFeld& f : WsoFelder) {
        pugi::xml_node kind = element.child(f.name);
        QString wert;
        if (kind) {
            // The value is the first attribute, whatever its name. An element without attributes
            // is an error, while an attribute with an empty value is accepted.
            pugi::xml_attribute a = kind.first_attribute();
            if (!a)
                throw Exception(Format(Translate(QStringLiteral("Windsogoptionen: %s ohne Wert")), {text(f.name)}));
            wert = QString::fromUtf8(a.value());
        }
        // A missing element and an empty value count alike here, and both switch the option on. A
        // written "0" is not empty and goes on to the conversion below, so a switch turned off
        // stays off.
        if (vorgabeEins(f) && wert.isEmpty()) {
            w.SetByte(f.offset, 1);
            continue;
        }
        if (!kind)
            continue;
        switch (f.art) {
        case WsoArt::Text:
            // An empty text is stored as such and can clear the field; the number kinds below skip
            // an empty value instead.
            w.Setze({f.offset, f.laenge}, wert);
            break;
        case WsoArt::Int32:
            if (!wert.isEmpty())
                w.SetInt32(f.offset, SafeStrToInt(wert));
            break;
        case WsoArt::Int64:
            if (!wert.isEmpty())
                w.SetInt64(f.offset, SafeStrToInt64(wert));
            break;
        case WsoArt::Byte:
            if (!wert.isEmpty())
                w.SetByte(f.offset, quint8(SafeStrToInt(wert) & 0xFF));
            break;
        case WsoArt::Double:
            if (!wert.isEmpty())
                w.SetDouble(f.offset, StrToFloat(wert, TFormatSettings::Invariant()));
            break;
        }
    }
}

// --- writer -----------------------------------------------------------------------------------

// A held block is written back as it was read; one that is no XML fails the save.
void haengeBlockAn(pugi::xml_node projekt, const QString& block)
{
    if (block.isEmpty())
        return;
    const QByteArray bytes = utf8(block);
    // The text is parsed straight into the children of the given node; a block may therefore hold
    // several elements side by side.
    const pugi::xml_parse_result r =
        projekt.append_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        throw Exception(Format(Translate(QStringLiteral("Der gehaltene XML-Block ist fehlerhaft: %s")),
                               {QString::fromUtf8(r.description())}));
}

// The held blocks as fragments, checked before the tree is touched.
void pruefeBlock(const QString& block)
{
    if (block.isEmpty())
        return;
    pugi::xml_document probe;
    haengeBlockAn(probe, block);
}

template <class List>
void schreibeListe(pugi::xml_node eltern, const char* name, List* liste)
{
    // A missing or empty list leaves no element behind, and the reader then simply adds nothing.
    if (!liste || liste->Count() == 0)
        return;
    pugi::xml_node e = NewXMLElement(eltern, text(name));
    for (int i = 0; i < liste->Count(); ++i)
        if (TCADBase* kind = liste->Child(i))
            kind->SaveToXML(e, ProjektXMLBildBreite, ProjektXMLBildHoehe);
}

// XML 1.0 holds no control characters but TAB, LF and CR; the library would
// write the others as character references, which a supplier's reader refuses.
// Bytes below 0x20 never stand inside a UTF-8 sequence, so they go one by one.
std::string ohneSteuerzeichen(const char* text)
{
    std::string s;
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x20 || *c == '\t' || *c == '\n' || *c == '\r')
            s += *c;
    return s;
}

bool hatSteuerzeichen(const char* text)
{
    // The filter only ever removes bytes, so a shorter result is proof that there was something to
    // remove.
    return ohneSteuerzeichen(text).size() != std::strlen(text);
}

// Cleans attributes, the node's own value and then the children, changing the tree in place.
// Values without control characters are not set again.
void steuerzeichenEntfernen(pugi::xml_node knoten)
{
    for (pugi::xml_attribute a : knoten.attributes())
        if (hatSteuerzeichen(a.value()))
            a.set_value(ohneSteuerzeichen(a.value()).c_str());
    if (hatSteuerzeichen(knoten.value()))
        knoten.set_value(ohneSteuerzeichen(knoten.value()).c_str());
    for (pugi::xml_node kind : knoten.children())
        steuerzeichenEntfernen(kind);
}

QByteArray dokumentBytes(pugi::xml_document& doc)
{
    // Must run before the save, which would otherwise write the control characters as references.
    steuerzeichenEntfernen(doc);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

// Adds the element "Projekt" below the parent and returns it. Width and height reach only the
// take-off; the drawing and the construction aids use the fixed picture size, which the reader
// uses as well.
pugi::xml_node SchreibeProjektXML(TProjekt& p, pugi::xml_node parent, qint32 breite, qint32 hoehe)
{
    // Both blocks are tried out before the first element is made, so a broken one throws while the
    // parent is still unchanged.
    pruefeBlock(p.XMLAnhang1);
    pruefeBlock(p.XMLAnhang2);
    const DecimalSeparatorGuard punkt(QLatin1Char('.'));

    pugi::xml_node projekt = NewXMLElement(parent, QStringLiteral("Projekt"), {QStringLiteral("Name"), QStringLiteral("Version")},
                                           {p.Name, QStringLiteral("4")});
    pugi::xml_node daten = NewXMLElement(projekt, QStringLiteral("Projektdaten"),
                                         {QStringLiteral("Projektnummer"), QStringLiteral("IsNeubau")},
                                         {p.Projektnummer, p.IsNeubau ? QStringLiteral("1") : QStringLiteral("0")});
    // Values of 0 or less are left out, and a project read from the file then keeps the value it
    // was created with.
    for (const Projektwert& w : Projektwerte)
        if (p.*w.feld > 0)
            daten.append_attribute(w.name).set_value(utf8(Format(text(w.format), {p.*w.feld})).constData());
    if (p.Gelaendekategorie > 0)
        daten.append_attribute("Gelaendekategorie").set_value(utf8(Format(QStringLiteral("%d"), {p.Gelaendekategorie})).constData());
    if (p.GebaeudeHoehe > 0)
        daten.append_attribute("GebaeudeHoehe").set_value(utf8(Format(QStringLiteral("%.3f"), {p.GebaeudeHoehe})).constData());
    TProjekt::SaveRinnendimensionierung(p, daten);
    // The held blocks become children of "Projekt", beside "Projektdaten" and not inside it; there
    // the reader looks for them.
    haengeBlockAn(projekt, p.XMLAnhang1);
    haengeBlockAn(projekt, p.XMLAnhang2);
    NewXMLTextElement(daten, QStringLiteral("Bauherr"), p.Bauherr);
    NewXMLTextElement(daten, QStringLiteral("Baustellenanschrift"), p.Baustellenanschrift);
    NewXMLTextElement(daten, QStringLiteral("Infotext"), p.Infotext);
    // Without set options the element is missing altogether. With them each row is written, empty
    // texts included.
    if (p.Windsogoptionen.IstGesetzt()) {
        pugi::xml_node wso = NewXMLElement(daten, QStringLiteral("Windsogoptionen"));
        for (const WsoFeld& f : WsoFelder)
            NewXMLElement(wso, text(f.name), {QStringLiteral("Value")}, {wsoWert(p.Windsogoptionen, f)});
    }
    schreibeListe(daten, "Hilfspunkte", p.Hilfspunkte.get());
    schreibeListe(daten, "Hilfslinien", p.Hilfslinien.get());

    pugi::xml_node zeichnung = NewXMLElement(projekt, QStringLiteral("Zeichnung"), {QStringLiteral("Version")}, {QStringLiteral("2")});
    for (int i = 0; i < p.Count(); ++i)
        if (TCADBase* gebaeude = p.Child(i))
            gebaeude->SaveToXML(zeichnung, ProjektXMLBildBreite, ProjektXMLBildHoehe);
    // This element is written even without edges and stands among the buildings, which is why the
    // reader has to pass over it there.
    pugi::xml_node kanten = NewXMLElement(zeichnung, QStringLiteral("Kanten"));
    if (p.TypKanten)
        for (const auto& info : p.TypKanten->Infos)
            if (info)
                SaveListToXML(*info, kanten);

    // The take-off is a result, not a source: the reader rebuilds nothing from it and only checks
    // whether it lists gutter edges.
    WriteXMLAufmass(p, NewXMLElement(projekt, QStringLiteral("Aufmass")), breite, hoehe);

    if (p.LVTitel && p.LVTitel->Count() > 0) {
        pugi::xml_node lv = NewXMLElement(projekt, QStringLiteral("LVDaten"));
        p.LVTitel->SaveToXML(lv);
    }
    return projekt;
}

QByteArray ProjektXMLBytes(TProjekt& projekt)
{
    pugi::xml_document doc;
    SchreibeProjektXML(projekt, doc, ProjektXMLBildBreite, ProjektXMLBildHoehe);
    return dokumentBytes(doc);
}

void SpeichereProjektXML(TProjekt& projekt, const QString& dateiname)
{
    // The positions' pictures go into "<name>-Bilder" beside the file, named
    // from the file's folder: they travel with it. They are written into a
    // fresh folder first and take the last save's place once the file is.
    const QFileInfo datei(dateiname);
    const QDir neben = datei.absoluteDir();
    // Only the last suffix is dropped: "Haus.v2.xml" gives "Haus.v2-Bilder".
    const QString name = datei.completeBaseName() + QStringLiteral("-Bilder");
    // Created beside the target file, so the pictures are later moved within one folder tree. What
    // is left of it is removed when this object goes out of scope, also after an exception.
    QTemporaryDir neu(neben.filePath(name + QStringLiteral("-XXXXXX")));
    QByteArray bytes;
    {
        // The picture settings hold only while the tree is built and are put back even if that
        // throws. If the temporary folder could not be made, the file is still written, with
        // default settings.
        const ScopedChange<TPositionsbilder> bilder(
            Positionsbilder, neu.isValid() ? TPositionsbilder{neu.path(), name} : TPositionsbilder{});
        bytes = ProjektXMLBytes(projekt);
    }
    // If this throws, the pictures of the last save have not been touched yet and still match the
    // old file.
    SaveFileAtomically(dateiname, bytes);
    if (!neu.isValid())
        return;
    QDir ziel(neben.filePath(name));
    for (const QString& alt : ziel.entryList(QDir::Files))
        if (IstPositionsbild(alt))
            ziel.remove(alt);
    const QStringList bilder = QDir(neu.path()).entryList(QDir::Files);
    if (!bilder.isEmpty() && neben.mkpath(name))
        for (const QString& bild : bilder)
            QFile::rename(neu.filePath(bild), ziel.filePath(bild));
    // Removes the folder only when it is empty, so it disappears after a save without pictures but
    // stays when it holds any file.
    neben.rmdir(name);
}

// Builds a tree with the element and attribute names of the format, where explanations stand in
// place of the values. It is kept by hand next to the writer, so a name changed there has to be
// changed here too.
void BeschreibeProjektXML(pugi::xml_node parent)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    pugi::xml_node projekt = NewXMLElement(parent, s("Projekt"), {s("Name"), s("Version")},
                                           {s("Projektname"), s("Version der XML Ausgabe")});
    pugi::xml_node daten = NewXMLElement(projekt, s("Projektdaten"), {s("Projektnummer"), s("IsNeubau")},
                                         {s("Projektnummer"), s("0 = false, 1 = true")});
    for (const char* name : {"Bauherr", "Baustellenanschrift", "Infotext"})
        NewXMLTextElement(NewXMLElement(daten, s(name)), s("Textelement"), s("mehrzeiliges Textelement"));
    // A temporary roof describes its own part of the format, as a temporary title does for the LV
    // data below; no project is needed.
    TDach().DescribeXML(NewXMLElement(projekt, s("Zeichnung")));

    pugi::xml_node aufmass = NewXMLElement(projekt, s("Aufmass"));
    pugi::xml_node dachflaeche = NewXMLElement(
        NewXMLElement(aufmass, s("Flaechen")), s("Dachflaeche"),
        {s("Typ"), s("TypGUID"), s("MaxNeigungslaenge"), s("Neigung"), s("Menge")},
        {s("Dachfläche/Gaubenfläche/Kleinfläche"), s("GUID des Dachortes"), s("maximale Sparrenlänge"),
         s("Dachneigung in °"), s("Fläche in m²")});
    NewXMLElement(dachflaeche, s("Polygon"), {s("Typ"), s("Formel"), s("Werte")},
                  {s("Dreieck/Rechteck/Trapez/Parallelogramm"), s("Formel zur Berechnung des jeweiligen Typs"),
                   s("Formel mit eingesetzten Werten des aktuellen Polygon")});
    // The outer "Kanten" holds one element per edge type that is also named "Kanten"; the reader's
    // search for gutters walks these inner ones.
    pugi::xml_node kanten = NewXMLElement(NewXMLElement(aufmass, s("Kanten")), s("Kanten"), {s("Typ"), s("Gesamtlaenge")},
                                          {s("Bezeichnung des Kantentyps"), s("Summe der Längen der Einzelkanten")});
    NewXMLElement(kanten, s("Kante"), {s("TypGUID"), s("Typ"), s("Laenge"), s("Neigung")},
                  {s("GUID des Dachortes"), s("Bezeichnung der Kante"), s("Länge in m"), s("Raumneigung der Kante")});
    pugi::xml_node punkte = NewXMLElement(NewXMLElement(aufmass, s("Punkte")), s("Dachpunkte"), {s("TypGUID"), s("Typ"), s("Anzahl")},
                                          {s("GUID des Dachortes"), s("Bezeichnung des Dachpunktes"),
                                           s("Anzahl der Dachpunkte dieses Typs")});
    NewXMLElement(punkte, s("TDachpunkt"), {s("X"), s("Y"), s("Z")}, {s("X Koordinate"), s("Y Koordinate"), s("Z Koordinate")});
    pugi::xml_node ausgabe = NewXMLElement(aufmass, s("Aufmassausgabe"), {s("Kommentar")},
                                           {s("Nur in der Linuxversion (wird zur Erstellung des Aufmasses als PDF Datei verwendet)")});
    NewXMLElement(ausgabe, s("COMMAND"), {s("Command")}, {QString()});
    pugi::xml_node ansicht = NewXMLElement(NewXMLElement(aufmass, s("Ansichten")), s("Ansicht"),
                                           {s("Name"), s("Width"), s("Height"), s("Alpha"), s("Gamma")},
                                           {s("Bezeichnung der Ansicht"), s("Breite des Zeichenbereiches in Pixel"),
                                            s("Höhe des Zeichenbereiches in Pixel"), s("Drehung (Pitch)"), s("Drehung (Head)")});
    NewXMLElement(ansicht, s("Line"), {s("Color"), s("X1"), s("Y1"), s("X2"), s("Y2")},
                  {s("RGB Farbcode (HTML Syntax)"), s("X Koordinate des Startpunktes der Linie in Pixel"),
                   s("Y Koordinate des Startpunktes der Linie in Pixel"), s("X Koordinate des Endpunktes der Liniein Pixel"),
                   s("Y Koordinate des Endpunktes der Linie in Pixel")});
    TVubTitel().DescribeXML(NewXMLElement(projekt, s("LVDaten")));
}

QByteArray ProjektXMLBeschreibungBytes()
{
    pugi::xml_document doc;
    BeschreibeProjektXML(doc);
    return dokumentBytes(doc);
}

// The file name is fixed, so a description already in the folder is replaced.
void SpeichereProjektXMLBeschreibung(const QString& ordner)
{
    SaveFileAtomically(QDir(ordner).filePath(QStringLiteral("NoxProjekt.XML")), ProjektXMLBeschreibungBytes());
}

// --- reader -----------------------------------------------------------------------------------

namespace {

void pruefeTiefe(pugi::xml_node wurzel)
{
    // An explicit stack instead of recursion, so that deep nesting in the input costs heap and not
    // call stack while it is being measured. The root counts as level 1, and an element exactly at
    // the limit still passes.
    std::vector<std::pair<pugi::xml_node, int>> offen{{wurzel, 1}};
    while (!offen.empty()) {
        // Copies the entry; references into the vector would dangle after the pop.
        auto [n, tiefe] = offen.back();
        offen.pop_back();
        if (tiefe > ProjektXMLMaxTiefe)
            throw Exception(Format(Translate(QStringLiteral("Projekt-XML: Elemente zu tief verschachtelt (mehr als %d Ebenen)")),
                                   {ProjektXMLMaxTiefe}));
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                offen.push_back({c, tiefe + 1});
    }
}

QString blockText(pugi::xml_node element)
{
    if (!element)
        return {};
    std::ostringstream out;
    // Printed raw, without added indentation, so that the block does not grow with each round of
    // reading and saving. A missing element gives an empty text, which the writer takes as nothing
    // to write.
    element.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string s = out.str();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Outside input names the class: only the parametric standard roofs and dormers may be made.
const TQivPersistentClass* standardKlasse(const QString& name)
{
    const TQivPersistentClass* cls = FindStreamClassByName(name);
    if (cls && !cls->IsAbstract()
        && (cls->InheritsFrom(TStandardDach::StaticClass) || cls->InheritsFrom(TGaube::StaticClass)))
        return cls;
    // The building is skipped with a warning and the rest of the project is still read. The name
    // comes from the file, so only its first 80 characters go into the log.
    WriteLog(Format(QStringLiteral("Projekt-XML: Gebäude der Klasse \"%s\" übergangen"), {name.left(80)}), llWarnung);
    return nullptr;
}

// Has three outcomes: an object still to be filled, null for an element to pass over, and an
// exception for an element name it does not know. The caller owns the object.
std::unique_ptr<TCADBase> gebaeudeFuer(pugi::xml_node kind)
{
    const std::string_view name = kind.name();
    // Asked first, because a building with standard values is made from the class named there,
    // whatever its element is called.
    if (pugi::xml_node standardwerte = kind.child("Standardwerte")) {
        const TQivPersistentClass* cls = standardKlasse(QString::fromUtf8(standardwerte.attribute("Class").value()));
        if (!cls)
            return nullptr;
        std::unique_ptr<TQivPersistent> objekt(cls->NewInstance());
        auto* cad = dynamic_cast<TCADBase*>(objekt.get());
        if (!cad)
            return nullptr;
        // Ownership changes hands only after the cast has succeeded; until then the first pointer
        // frees the object on the early return.
        objekt.release();
        return std::unique_ptr<TCADBase>(cad);
    }
    if (name == "Dachfenster")
        return std::make_unique<TDachFenster>();
    // Has to come before the test for "Dach": an element "Dach" whose Class is "Flachdach" is a
    // flat roof.
    if (name == "Flachdach" || std::string_view(kind.attribute("Class").value()) == "Flachdach") {
        // A standard flat roof keeps its shape.
        const TQivPersistentClass* cls = FindStreamClassByName(QString::fromUtf8(kind.attribute("Vorlage").value()));
        // The inheritance test is what permits the static_cast. An unknown or missing template
        // falls through to the plain flat roof.
        if (cls && !cls->IsAbstract() && cls->InheritsFrom(TStdFlachdach::StaticClass))
            return std::unique_ptr<TCADBase>(static_cast<TStdFlachdach*>(cls->NewInstance()));
        return std::make_unique<TFlachDach>();
    }
    if (name == "Dach")
        return std::make_unique<TDach>();
    if (name == "Kanten")
        return nullptr;
    throw Exception(Format(QStringLiteral("Unbekannter NodeType %s"), {QString::fromUtf8(kind.name())}));
}

template <class T>
void leseHilfsobjekte(pugi::xml_node liste, TCADBase& ziel)
{
    for (pugi::xml_node kind = liste.first_child(); kind; kind = kind.next_sibling()) {
        if (kind.type() != pugi::node_element)
            continue;
        auto objekt = std::make_unique<T>();
        // Filled before it is added, so an exception frees the object and the list never holds a
        // half-read one.
        objekt->CreateFromXML(kind, ProjektXMLBildBreite, ProjektXMLBildHoehe);
        ziel.Add(objekt.release());
    }
}

void leseProjektdaten(pugi::xml_node daten, TProjekt& p)
{
    // A missing attribute reads as an empty text, so below "missing" and "empty" are the same
    // case, and both leave the field as it is.
    auto attr = [&](const char* name) { return QString::fromUtf8(daten.attribute(name).value()); };
    if (const QString nr = attr("Projektnummer").trimmed(); !nr.isEmpty())
        p.Projektnummer = nr;
    for (const Projektwert& w : Projektwerte)
        if (const QString v = attr(w.name); !v.isEmpty())
            p.*w.feld = StrToFloatAny(v);
    if (const QString v = attr("GebaeudeHoehe"); !v.isEmpty())
        p.GebaeudeHoehe = StrToFloatAny(v);
    if (const QString v = attr("Gelaendekategorie"); !v.isEmpty())
        p.Gelaendekategorie = SafeStrToInt(v);
    if (pugi::xml_node wso = daten.child("Windsogoptionen"))
        leseWindsogoptionen(wso, p.Windsogoptionen);
    if (pugi::xml_node punkte = daten.child("Hilfspunkte"))
        leseHilfsobjekte<THilfsPunkt>(punkte, *p.Hilfspunkte);
    if (pugi::xml_node linien = daten.child("Hilfslinien"))
        leseHilfsobjekte<THilfslinie>(linien, *p.Hilfslinien);
    TProjekt::LoadRinnendimensionierung(p, daten);
}

// The take-off lists gutter edges: the project had gutter runs.
bool mitRinnen(pugi::xml_node projekt)
{
    // GUIDs are compared without regard to case, since their hex digits may be written either way.
    const QString dachrinne = GUIDToText(GetMengenTypGUID({htDachkanten, quint8(ktDachrinne)}));
    // pugixml answers a search below a missing node with another missing node, so without a
    // take-off the loop does not start and the result is false.
    for (pugi::xml_node k = projekt.child("Aufmass").child("Kanten").child("Kanten"); k; k = k.next_sibling("Kanten"))
        if (QString::fromUtf8(k.attribute("TypGUID").value()).compare(dachrinne, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void leseFelder(pugi::xml_node element, TProjekt& p, qint32 breite, qint32 hoehe, bool modusVorgeben, quint8 modus)
{
    if (std::string_view(element.name()) != "Projekt")
        throw Exception(Translate(QStringLiteral("Projekt erwartet Bezeichner \"Projekt\" in den XML Daten")));
    // Comes before the object readers are given any part of the tree, so they work only on nesting
    // within the limit.
    pruefeTiefe(element);
    pugi::xml_attribute name = element.attribute("Name");
    // The attribute must exist but may be empty: a project without a name can be read.
    if (!name)
        throw Exception(Translate(QStringLiteral("Projekt-XML: Das Attribut \"Name\" fehlt")));
    p.Name = QString::fromUtf8(name.value());
    if (std::string_view(element.attribute("SchneideModus").value()) == "smManuell")
        p.SetSchneideModus(1);
    // Applied after the file's own setting, so a mode given by the caller wins.
    if (modusVorgeben)
        p.SetSchneideModus(modus);
    p.XMLAnhang1 = blockText(element.child("Weto"));
    p.XMLAnhang2 = blockText(element.child("Sarnique"));
    // A missing element has the null type, so this test covers absence as well.
    if (pugi::xml_node daten = element.child("Projektdaten"); daten.type() == pugi::node_element)
        leseProjektdaten(daten, p);

    if (pugi::xml_node zeichnung = element.child("Zeichnung")) {
        for (pugi::xml_node kind = zeichnung.first_child(); kind; kind = kind.next_sibling()) {
            // Comments and the whitespace of a pretty-printed file are no buildings.
            if (kind.type() != pugi::node_element)
                continue;
            std::unique_ptr<TCADBase> gebaeude = gebaeudeFuer(kind);
            if (!gebaeude)
                continue;
            // An exception while one building is read ends the whole reading; the project is then
            // discarded by the caller of this function.
            gebaeude->CreateFromXML(kind, ProjektXMLBildBreite, ProjektXMLBildHoehe);
            p.Add(gebaeude.release());
        }
    }
    // The titles read are the LV data; building them from the (empty)
    // position groups would drop them again.
    if (pugi::xml_node lv = element.child("LVDaten")) {
        for (pugi::xml_node kind = lv.first_child(); kind; kind = kind.next_sibling()) {
            if (kind.type() != pugi::node_element)
                continue;
            auto titel = std::make_unique<TVubTitel>();
            titel->CreateFromXML(kind);
            p.LVTitel->Add(titel.release());
        }
    }
    // Buildings are read with the fixed picture size they were written with, so the size passed in
    // has no effect here.
    Q_UNUSED(breite);
    Q_UNUSED(hoehe);
    // Waits until the list of buildings is complete, so a dormer may stand in the file before the
    // other buildings. Dormers that brought their faces along keep them, and the others have to be
    // placed before the intersection runs.
    for (int i = 0; i < p.Count(); ++i)
        if (auto* gaube = dynamic_cast<TGaube*>(p.Child(i)); gaube && !gaube->FlaechenAusXML)
            gaube->PlatziereGaube(nullptr, true, false);
    // Mode 0 intersects the buildings at once; with "smManuell", which sets mode 1, they stay as
    // read.
    if (p.SchneideModus == 0)
        p.Verschneiden();
    // The runs are rebuilt from the buildings, the gutter points and the
    // dimensioning read above, as after opening a project file.
    if (p.RinnenAktiv() && p.Count() > 0 && mitRinnen(element))
        p.RebuildRinnen();
}

} // namespace

// On success the new project stays the current one and belongs to the caller, who has to deal with
// the former project. The decimal separator is not set here, so a caller must have "." in force
// already.
std::unique_ptr<TProjekt> ProjektAusXML(pugi::xml_node element, qint32 breite, qint32 hoehe, bool modusVorgeben,
                                        quint8 modus)
{
    TProjekt* vorher = AktuellesProjekt;
    auto projekt = std::make_unique<TProjekt>();
    // Switched before reading starts, so code that asks for the current project meanwhile finds
    // the one being filled.
    AktuellesProjekt = projekt.get();
    try {
        leseFelder(element, *projekt, breite, hoehe, modusVorgeben, modus);
    } catch (...) {
        // The failed project is destroyed while it is still the current one; only then does the
        // former project return to its place.
        projekt.reset();
        AktuellesProjekt = vorher;
        throw;
    }
    return projekt;
}

std::unique_ptr<TProjekt> LeseProjektXML(const QByteArray& bytes, qint32 breite, qint32 hoehe)
{
    pugi::xml_document doc;
    // Without an encoding argument pugixml detects the encoding from the bytes themselves.
    const pugi::xml_parse_result r = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    if (!r)
        throw Exception(Format(Translate(QStringLiteral("Das Dokument ist kein gültiges XML: %s")),
                               {QString::fromUtf8(r.description())}));
    // "Projekt" has to be the outermost element; one nested deeper is not found.
    pugi::xml_node projekt = doc.child("Projekt");
    if (!projekt)
        throw Exception(Translate(QStringLiteral("Das Dokument enthält kein Projekt!")));
    // Stays in force until the project is complete, so the steps after the parsing run with "." as
    // well.
    const DecimalSeparatorGuard punkt(QLatin1Char('.'));
    return ProjektAusXML(projekt, breite, hoehe);
}
