/*
 * Holds one entry of the bill of quantities and carries it between the binary project record, the
 * project XML and the price calculation. Loading and saving walk the same fields in the same
 * order, so the two must be changed together, with the class version deciding what an older record
 * contains. The link to the model is kept as coordinates, and looking up the object searches the
 * current project by them and refreshes the stored pointer. Setters go through one helper that
 * raises the modified flag only on a real change. The sales price is worked out from the
 * calculation lines held as children, unless one of them records a typed unit price.
 */
#include "datapool/vubPosition.h"

#include "roofparts/Rinnen.h"

#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubKalk.h"
#include "datapool/vubPicture.h"
#include "datapool/vubTitel.h"
#include "foundation/Languages.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

QIV_DEFINE_CLASS(TVubPosition);

// --- picture record --------------------------------------------------------------

std::unique_ptr<TVubGrafik> ReadGrafikRecord(TQivWriteReader& reader)
{
    return ReadLegacyGrafik(reader);
}

namespace {

// Bytes the picture already carries are passed on untouched, and format matters only when there
// are none and the image has to be encoded. If the encoder writes nothing the result is empty,
// which the icon branch below tests for.
QByteArray grafikBytes(const TVubGrafik& grafik, const char* format)
{
    if (!grafik.Daten.isEmpty())
        return grafik.Daten;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    grafik.Bild.save(&buffer, format);
    return bytes;
}

} // namespace

void WriteGrafikRecord(TQivWriteReader& writer, const TVubGrafik* grafik)
{
    // Load reads a picture kind at this place whether or not there is a picture, so an absent one
    // must still write its -1 or all fields after it would shift.
    if (!grafik || grafik->IsEmpty()) {
        writer.WriteInteger(-1);
        return;
    }
    switch (grafik->Art) {
    case TGrafikArt::Bitmap: {
        const QByteArray bytes = grafikBytes(*grafik, "BMP");
        writer.WriteInteger(1);
        writer.WriteBuffer(bytes.constData(), bytes.size());
        return;
    }
    case TGrafikArt::Icon: {
        const QByteArray bytes = grafikBytes(*grafik, "ICO");
        if (bytes.isEmpty()) { // no icon writer at hand
            writer.WriteInteger(-1);
            return;
        }
        writer.WriteInteger(2);
        writer.WriteBuffer(bytes.constData(), bytes.size());
        return;
    }
    case TGrafikArt::Jpeg: {
        const QByteArray bytes = grafikBytes(*grafik, "JPG");
        writer.WriteInteger(4);
        writer.WriteInteger(qint32(bytes.size()));
        writer.WriteBuffer(bytes.constData(), bytes.size());
        return;
    }
    }
    // Reached when Art holds none of the values handled above. The record still gets its kind
    // number, so the reader stays in step.
    writer.WriteInteger(-1);
}

namespace {

// Copies the picture itself, since two positions cannot share one unique_ptr. No picture stays no
// picture.
std::unique_ptr<TVubGrafik> copyGrafik(const std::unique_ptr<TVubGrafik>& grafik)
{
    return grafik ? std::make_unique<TVubGrafik>(*grafik) : nullptr;
}

// Writes the eight bytes as they lie in memory, so readInt64 has to take them back with the same
// width and byte order.
void writeInt64(TQivWriteReader& writer, qint64 value)
{
    writer.WriteBuffer(&value, 8);
}

qint64 readInt64(TQivWriteReader& reader)
{
    qint64 value = 0;
    reader.ReadBuffer(&value, 8);
    return value;
}

// Pictures of the project XML go into a folder only this user can open,
// made once per run, never into the shared temporary folder.
QString privatBildordner()
{
    // The static is set up on the first call and then shared by every later one. The object is
    // never deleted and automatic removal is off, so the folder outlives the run: the XML names
    // these pictures by full path and would otherwise point at nothing. If the folder could not be
    // made, the answer is an empty string.
    static QTemporaryDir* ordner = [] {
        auto* dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/hubrin-bilder-XXXXXX"));
        dir->setAutoRemove(false);
        return dir;
    }();
    return ordner->isValid() ? ordner->path() : QString();
}

} // namespace

TPositionsbilder Positionsbilder;

bool IstPositionsbild(const QString& dateiname)
{
    // The stems must stay the same as those in grafikDateiname. "Symbol12.ico" matches;
    // "Bitmap.bmp" has no number and "sub/Bitmap1.bmp" has a folder in front, so neither does.
    static const QRegularExpression muster(QStringLiteral("^(Bitmap|Symbol|JPegImage)[0-9]+\\.[A-Za-z]+$"));
    return muster.match(dateiname).hasMatch();
}

namespace {

// Answers the first free numbered path: with Bitmap1.bmp and Bitmap2.bmp in the folder, the next
// bitmap becomes Bitmap3.bmp. The file is not created here, so the name is only free at the moment
// of asking. An empty answer means there is no folder or every number up to 999999 is taken.
QString grafikDateiname(const TVubGrafik& grafik)
{
    const QString stamm = grafik.Art == TGrafikArt::Bitmap ? QStringLiteral("Bitmap")
                          : grafik.Art == TGrafikArt::Icon ? QStringLiteral("Symbol")
                                                           : QStringLiteral("JPegImage");
    const QString ordner = Positionsbilder.Ordner.isEmpty() ? privatBildordner() : Positionsbilder.Ordner;
    if (ordner.isEmpty())
        return {};
    for (int n = 1; n < 1000000; ++n) {
        const QString pfad = ordner + u'/' + stamm + QString::number(n) + grafik.Extension();
        if (!QFile::exists(pfad))
            return pfad;
    }
    return {};
}

QString grafikKlasse(const TVubGrafik& grafik)
{
    return grafik.Art == TGrafikArt::Bitmap ? QStringLiteral("TBitmap")
           : grafik.Art == TGrafikArt::Icon ? QStringLiteral("TIcon")
                                            : QStringLiteral("TJPEGImage");
}

QString xmlText(pugi::xml_node node)
{
    return QString::fromUtf8(node.text().get());
}

// Expects six values in the order SetCADObjekt stores them for an area: reference point first,
// then the three angles. One differing value is enough to reject the face.
bool sameArea(const TFlaeche* flaeche, const double* werte)
{
    const double eigene[6] = {flaeche->fpv.X, flaeche->fpv.Y, flaeche->fpv.Z,
                              flaeche->Alpha, flaeche->Beta, flaeche->Gamma};
    for (int i = 0; i < 6; ++i)
        if (!IsEqual(eigene[i], werte[i]))
            return false;
    return true;
}

// The unit's first three characters against the translation, without
// regard to case.
bool isMinuteLine(const QString& einheit)
{
    // With "min" as the translation, " Min (b)" is trimmed and cut to "Min" and counts, and so
    // does "min (w)". Both kinds of working time are therefore minute lines here.
    return einheit.trimmed().left(3).compare(Translate(QStringLiteral("min")).left(3), Qt::CaseInsensitive) == 0;
}

} // namespace

// --- TVubPosition --------------------------------------------------------------------

TVubPosition::TVubPosition()
{
    setDefaults();
}

TVubPosition::~TVubPosition()
{
    CADObjekt = nullptr;
    // The container was set up not to own its entries, so emptying it lets go of model objects
    // that belong to the project.
    if (Sammelobjekt)
        Sammelobjekt->Clear();
}

// Shared by the constructor and Init, so a new field needs its reset here too; otherwise it would
// keep its old value when CreateFromXML reuses a position.
void TVubPosition::setDefaults()
{
    Name.clear();
    Grafik.reset();
    Grafik2.reset();
    Mengeneinheit.clear();
    Menge = 0;
    Kurztext.clear();
    Langtext.clear();
    MengenTyp = TMengenTyp{};
    Baustellenzeit = Werkstattzeit = 0;
    Wert1 = 1.0;
    VKPreis = Preis = 0;
    CADLink = TCADLink{};
    CADFundort = TCADFundort{};
    Positionsart = 0;
    // The rates are copied from the user settings at this moment. A later change of the settings
    // does not reach a position that already exists.
    dlohn = UserSettings.dlohn;
    lohnkb = UserSettings.lohnkb;
    GemeinB = UserSettings.GemeinB;
    GewinnB = UserSettings.GewinnB;
    gpm = UserSettings.gpm;
    gpf = UserSettings.gpf;
    gps = UserSettings.gps;
    Kalk.reset();
    Wert2 = Wert3 = 0;
    Wert4 = 1.0;
    Ausfuehrungen.clear();
    Datenpool.clear();
    CADObjekt = nullptr;
    Alternativen.clear();
    DachortAktiv = false;
    Dachort = TMengenTyp{};
    Decklaenge = Deckbreite = 0;
    LeistungGUID = TGUID{};
    Variantenindex = 0;
    Unterpositionen.reset();
    Nummer = 0;
    GrafikAusgeben = true;
    Einzelpositionen.reset();
    Weblink.clear();
    PdfLink.clear();
    Zusatztext.reset();
    BaustellenzeitQuelle = WerkstattzeitQuelle = 0;
    DachortGUID = TGUID{};
    Rabatt = Artikelpreis = 0;
    LieferantName.clear();
}

// The defaults are set whatever the base class answers; only its result is passed back.
bool TVubPosition::Init()
{
    const bool ok = inherited::Init();
    setDefaults();
    return ok;
}

// The order of the reads is the file format and has to mirror Save exactly. Each optional part is
// reset before its version test, so loading into a used position leaves nothing of the old one
// behind.
void TVubPosition::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Name = reader.ReadString();
    Grafik = ReadGrafikRecord(reader);
    Mengeneinheit = reader.ReadString();
    Menge = reader.ReadDouble();
    Kurztext = reader.ReadString();
    Langtext = TextToLines(reader.ReadPackedString());
    MengenTyp = ReadMengenTyp(reader);
    Baustellenzeit = reader.ReadDouble();
    Werkstattzeit = reader.ReadDouble();
    // The order here is that of the record, not of the declarations: Wert1 follows after Wert4.
    // Save runs through the same list.
    for (double* wert : {&dlohn, &lohnkb, &GemeinB, &GewinnB, &gpm, &gpf, &gps, &Wert2, &Wert3, &Wert4})
        *wert = reader.ReadDouble();
    Wert1 = reader.ReadDouble();
    Preis = reader.ReadDouble();
    Kalk.reset();
    // Optional objects are preceded by a flag. When it is false nothing follows, and the next read
    // is already the next field.
    if (reader.ReadBoolean())
        Kalk = ReadOwnedObject<TVubKalk>(reader);
    Ausfuehrungen = vubio::readLines(reader, ClassName());
    Datenpool = reader.ReadString();
    Alternativen = vubio::readLines(reader, ClassName());

    // From here on each block exists only from the version it was added in. A version 3 record
    // ends with the model link, so the cover sizes become 0, the sub-positions stay empty and
    // nothing more is read from the stream.
    const quint8 v = GetClassVersion(StaticClass);
    VKPreis = v >= 1 ? reader.ReadDouble() : 0;
    DachortAktiv = false;
    Dachort = TMengenTyp{};
    if (v >= 2) {
        DachortAktiv = reader.ReadBoolean();
        Dachort = ReadMengenTyp(reader);
    }
    // A read link starts without a reference, so the first GetCADObjekt
    // searches the model.
    CADObjekt = nullptr;
    CADLink = TCADLink{};
    CADFundort = TCADFundort{};
    if (v >= 3 && reader.ReadBoolean())
        reader.ReadBuffer(&CADLink, sizeof CADLink);
    Decklaenge = Deckbreite = 0;
    if (v >= 4) {
        Decklaenge = reader.ReadDouble();
        Deckbreite = reader.ReadDouble();
    }
    Positionsart = v >= 5 ? reader.ReadByte() : 0;
    Unterpositionen.reset();
    if (v >= 6 && reader.ReadBoolean()) {
        // Parent is not part of the record, so it is set again for each sub-position. The loop
        // also copes with an object that could not be read and with entries of another kind.
        Unterpositionen = ReadOwnedObject<TVubBase>(reader);
        for (int i = 0; Unterpositionen && i < Unterpositionen->Count(); ++i)
            if (TVubPosition* sub = Unterposition(i))
                sub->Parent = this;
    }
    Nummer = v >= 7 ? reader.ReadInteger() : 0;
    LeistungGUID = TGUID{};
    Variantenindex = 0;
    if (v >= 8) {
        LeistungGUID = ReadGUID(reader);
        Variantenindex = readInt64(reader);
    }
    Grafik2.reset();
    if (v >= 9)
        Grafik2 = ReadGrafikRecord(reader);
    GrafikAusgeben = v >= 10 && reader.ReadBoolean();
    PdfLink.clear();
    Weblink.clear();
    // The PDF link comes before the web link in the record; swapping the two lines would exchange
    // their contents without any error.
    if (v >= 11) {
        PdfLink = reader.ReadString();
        Weblink = reader.ReadString();
    }
    Zusatztext.reset();
    if (v >= 12 && reader.ReadBoolean())
        Zusatztext = std::make_unique<QStringList>(TextToLines(reader.ReadString()));
    BaustellenzeitQuelle = WerkstattzeitQuelle = 0;
    if (v >= 13) {
        BaustellenzeitQuelle = reader.ReadInteger();
        WerkstattzeitQuelle = reader.ReadInteger();
    }
    DachortGUID = v >= 14 ? ReadGUID(reader) : TGUID{};
    Rabatt = Artikelpreis = 0;
    LieferantName.clear();
    if (v >= 15) {
        Rabatt = reader.ReadDouble();
        Artikelpreis = reader.ReadDouble();
        LieferantName = reader.ReadString();
    }
    // Save writes Datenpool twice, once in its old place and once at the end. From version 16 on
    // the later value replaces the one read above.
    if (v >= 16)
        Datenpool = reader.ReadString();
    // Comes last, so that filling the fields does not leave a freshly read position marked as
    // changed.
    SetModified(false);
}

void TVubPosition::Save(TQivWriteReader& writer)
{
    // The current version is set before anything is written, and all fields of that version follow
    // without a test. A new field belongs at the end, together with a higher ClassVersion and a
    // matching version test in Load.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Name);
    WriteGrafikRecord(writer, Grafik.get());
    writer.WriteString(Mengeneinheit);
    writer.WriteDouble(Menge);
    writer.WriteString(Kurztext);
    writer.WritePackedString(LinesToText(Langtext));
    WriteMengenTyp(writer, MengenTyp);
    writer.WriteDouble(Baustellenzeit);
    writer.WriteDouble(Werkstattzeit);
    for (double wert : {dlohn, lohnkb, GemeinB, GewinnB, gpm, gpf, gps, Wert2, Wert3, Wert4})
        writer.WriteDouble(wert);
    writer.WriteDouble(Wert1);
    writer.WriteDouble(Preis);
    writer.WriteBoolean(Kalk != nullptr);
    if (Kalk)
        writer.WriteObject(Kalk.get());
    vubio::writeLines(writer, Ausfuehrungen);
    writer.WriteString(Datenpool);
    vubio::writeLines(writer, Alternativen);
    writer.WriteDouble(VKPreis);
    writer.WriteBoolean(DachortAktiv);
    WriteMengenTyp(writer, Dachort);
    // A link whose object is gone is written too: opened again, the
    // position is still one of an object no longer there, whose typed values
    // the next LV names and drops, not one without any object.
    const bool linked = GetCADObjekt() != nullptr || CADLink.Art != claKeine;
    // A summary position linked to its own container also gets true here, although its link kind
    // is claKeine. Load then restores a link of kind none, and the container itself is not in the
    // record.
    writer.WriteBoolean(linked);
    if (linked)
        writer.WriteBuffer(&CADLink, sizeof CADLink);
    writer.WriteDouble(Decklaenge);
    writer.WriteDouble(Deckbreite);
    writer.WriteByte(Positionsart);
    writer.WriteBoolean(Unterpositionen != nullptr);
    if (Unterpositionen)
        writer.WriteObject(Unterpositionen.get());
    writer.WriteInteger(Nummer);
    WriteGUID(writer, LeistungGUID);
    writeInt64(writer, Variantenindex);
    WriteGrafikRecord(writer, Grafik2.get());
    writer.WriteBoolean(GrafikAusgeben);
    writer.WriteString(PdfLink);
    writer.WriteString(Weblink);
    // An empty list is written as if there were none, so it comes back as a null pointer and
    // GetZusatztext creates it again when needed.
    const bool zusatz = Zusatztext && !Zusatztext->isEmpty();
    writer.WriteBoolean(zusatz);
    if (zusatz)
        writer.WriteString(LinesToText(*Zusatztext));
    writer.WriteInteger(BaustellenzeitQuelle);
    writer.WriteInteger(WerkstattzeitQuelle);
    WriteGUID(writer, DachortGUID);
    writer.WriteDouble(Rabatt);
    writer.WriteDouble(Artikelpreis);
    writer.WriteString(LieferantName);
    writer.WriteString(Datenpool);
}

// Edits made inside the Kalk record do not pass through store, so the record is asked for its own
// flag. A position without one does not create it for this.
bool TVubPosition::IsModified() const
{
    return inherited::IsModified() || (Kalk && Kalk->IsModified());
}

// Describes the format with placeholder texts and uses no value of this position. The text line
// and the parts list entry appear twice to show that they may repeat.
void TVubPosition::DescribeXML(pugi::xml_node node) const
{
    pugi::xml_node element = NewXMLElement(node, QStringLiteral("Position"));
    NewXMLTextElement(element, QStringLiteral("Suchbegriff"), QStringLiteral("Kurzer Suchbegriff"));
    NewXMLTextElement(element, QStringLiteral("Grafik"), QStringLiteral("Pfad"), {QStringLiteral("Type")},
                      {QStringLiteral("Typ der Grafik")});
    pugi::xml_node lang = NewXMLElement(element, QStringLiteral("Langtext"));
    NewXMLTextElement(lang, QStringLiteral("Line_xx"), QStringLiteral("Textzeile"));
    NewXMLTextElement(lang, QStringLiteral("Line_xx"), QStringLiteral("Textzeile"));
    for (const char* name : {"Menge", "Baustellenzeit", "Werkstattzeit", "Mengeneinheit", "VKPreis"})
        NewXMLTextElement(element, QString::fromLatin1(name), QStringLiteral("Double"));
    pugi::xml_node liste = NewXMLElement(element, QStringLiteral("Stueckliste"));
    TVubProjektKalkulation sample;
    sample.DescribeXML(liste);
    sample.DescribeXML(liste);
}

void TVubPosition::SaveToXML(pugi::xml_node parent)
{
    pugi::xml_node element = NewXMLElement(parent, QStringLiteral("Position"), {QStringLiteral("Name")}, {Name});
    if (Grafik && !Grafik->IsEmpty()) {
        const QString pfad = grafikDateiname(*Grafik);
        QFile file(pfad);
        // NewOnly refuses a file that already exists, so a name taken since grafikDateiname looked
        // is never overwritten. If the file cannot be opened the XML simply has no Grafik element,
        // and the rest of the position is still written.
        if (!pfad.isEmpty() && file.open(QIODevice::NewOnly)) {
            const QByteArray bytes =
                grafikBytes(*Grafik, Grafik->Art == TGrafikArt::Bitmap ? "BMP" : Grafik->Art == TGrafikArt::Icon ? "ICO" : "JPG");
            // The element is added only after all bytes were accepted. A partly written file, for
            // instance on a full disk, is removed so that the XML does not name a broken picture.
            if (file.write(bytes) == bytes.size()) {
                file.close();
                // With a picture folder set, the text is relative and uses a forward slash: the
                // name "Bilder" and the file Bitmap3.bmp give "Bilder/Bitmap3.bmp". Without one it
                // is the full path in the platform's own notation.
                const QString text = Positionsbilder.Ordner.isEmpty()
                                         ? QDir::toNativeSeparators(pfad)
                                         : Positionsbilder.Name + u'/' + QFileInfo(pfad).fileName();
                NewXMLTextElement(element, QStringLiteral("Grafik"), text, {QStringLiteral("Type")},
                                  {grafikKlasse(*Grafik)});
            } else {
                file.close();
                file.remove();
            }
        }
    }
    pugi::xml_node lang = NewXMLElement(element, QStringLiteral("Langtext"));
    // The number in the element name is for the reader's eye: CreateFromXML takes the lines in
    // document order and ignores their names.
    for (int i = 0; i < Langtext.size(); ++i)
        NewXMLTextElement(lang, QStringLiteral("Line_") + QString::number(i), Langtext[i]);
    NewXMLTextElement(element, QStringLiteral("Menge"), XmlZahl(Menge));
    NewXMLTextElement(element, QStringLiteral("Baustellenzeit"), XmlZahl(Baustellenzeit));
    NewXMLTextElement(element, QStringLiteral("Werkstattzeit"), XmlZahl(Werkstattzeit));
    NewXMLTextElement(element, QStringLiteral("Mengeneinheit"), Mengeneinheit);
    NewXMLTextElement(element, QStringLiteral("VKPreis"), XmlZahl(VKPreis));
    NewXMLTextElement(element, QStringLiteral("DachortID"), GUIDToText(DachortGUID));
    pugi::xml_node liste = NewXMLElement(element, QStringLiteral("Stueckliste"));
    forEachChild([&](TVubBase* child) { child->SaveToXML(liste); });
}

void TVubPosition::CreateFromXML(pugi::xml_node node)
{
    // Starts from the defaults, so an element absent from the XML leaves its field at the default
    // value, and the rates are those of the current user settings.
    Init();
    Name = QString::fromUtf8(node.attribute("Name").value());
    // Only elements with some text add a line, so blank lines of the long text do not come back.
    for (pugi::xml_node line : node.child("Langtext").children())
        if (line.type() == pugi::node_element && *line.text().get())
            Langtext.append(xmlText(line));
    if (pugi::xml_node n = node.child("Menge"))
        SetMenge(StrToFloatAny(xmlText(n)));
    if (pugi::xml_node n = node.child("Baustellenzeit"))
        SetBaustellenzeit(StrToFloatAny(xmlText(n)));
    if (pugi::xml_node n = node.child("Werkstattzeit"))
        SetWerkstattzeit(StrToFloatAny(xmlText(n)));
    if (pugi::xml_node n = node.child("Mengeneinheit"))
        Mengeneinheit = xmlText(n);
    if (pugi::xml_node n = node.child("VKPreis"))
        VKPreis = StrToFloatAny(xmlText(n));
    for (pugi::xml_node item : node.child("Stueckliste").children()) {
        // Skips comments and loose text between the entries, which would otherwise each become an
        // empty calculation line.
        if (item.type() != pugi::node_element)
            continue;
        auto* zeile = new TVubProjektKalkulation;
        zeile->CreateFromXML(item);
        Add(zeile);
    }
    CADObjekt = nullptr;
}

// Answers the text of one list column, with -1 treated like the name column. The numbers always
// have a decimal point whatever the locale, so a quantity of 12.5 reads "12.500". Both prices are
// worked out by the LV functions on each call, not taken from VKPreis here.
QString TVubPosition::GetText(int index) const
{
    switch (index) {
    case -1:
    case 0:
        return Name;
    case 1:
        return QString::asprintf("%.3f", Menge);
    case 2:
        return Mengeneinheit;
    case 3:
        return QString::asprintf("%.2f", LVEinheitspreis(*this));
    case 4:
        return QString::asprintf("%.2f", LVGesamtpreis(*this));
    case 5:
        return QString::asprintf("%.2f", Rabatt);
    default:
        return {};
    }
}

TVubBase* TVubPosition::Clone() const
{
    // The cast relies on the base class creating an object of this very class. The fields are then
    // copied by hand, so a field not named below keeps whatever the base class gave it.
    auto* copy = static_cast<TVubPosition*>(inherited::Clone());
    copy->DachortGUID = DachortGUID;
    copy->Name = Name;
    copy->Grafik = copyGrafik(Grafik);
    copy->Grafik2 = copyGrafik(Grafik2);
    copy->VKPreis = VKPreis;
    copy->Mengeneinheit = Mengeneinheit;
    copy->Menge = Menge;
    copy->Kurztext = Kurztext;
    copy->Langtext = Langtext;
    copy->MengenTyp = MengenTyp;
    copy->Baustellenzeit = Baustellenzeit;
    copy->Werkstattzeit = Werkstattzeit;
    copy->dlohn = dlohn;
    copy->lohnkb = lohnkb;
    copy->GemeinB = GemeinB;
    copy->GewinnB = GewinnB;
    copy->gpm = gpm;
    copy->gpf = gpf;
    copy->gps = gps;
    copy->Wert2 = Wert2;
    copy->Wert3 = Wert3;
    copy->Wert4 = Wert4;
    copy->Preis = Preis;
    copy->Ausfuehrungen = Ausfuehrungen;
    copy->Datenpool = Datenpool;
    // Only the pointer is copied: both positions refer to the same model object, which neither of
    // them owns.
    copy->CADObjekt = CADObjekt;
    copy->CADLink = CADLink;
    copy->CADFundort = CADFundort;
    copy->Alternativen = Alternativen;
    copy->DachortAktiv = DachortAktiv;
    copy->Dachort = Dachort;
    copy->Positionsart = Positionsart;
    if (Unterpositionen) {
        // The sub-positions are cloned with their list, but each must be told its new parent;
        // otherwise it would point back at the original position, which may be freed first.
        copy->Unterpositionen.reset(Unterpositionen->Clone());
        for (int i = 0; i < copy->Unterpositionen->Count(); ++i)
            if (TVubPosition* sub = copy->Unterposition(i))
                sub->Parent = copy;
    }
    copy->Nummer = Nummer;
    copy->Variantenindex = Variantenindex;
    copy->LeistungGUID = LeistungGUID;
    copy->GrafikAusgeben = GrafikAusgeben;
    copy->BaustellenzeitQuelle = BaustellenzeitQuelle;
    copy->WerkstattzeitQuelle = WerkstattzeitQuelle;
    return copy;
}

// An equal value returns early, so setting a field to what it already holds does not mark the
// project as changed. Writing to the public fields directly bypasses this flag.
template <class T>
void TVubPosition::store(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    TVubBase::SetModified(true);
}

void TVubPosition::SetName(const QString& v) { store(Name, v); }
void TVubPosition::SetMengeneinheit(const QString& v) { store(Mengeneinheit, v); }
void TVubPosition::SetMenge(double v) { store(Menge, v); }
void TVubPosition::SetKurztext(const QString& v) { store(Kurztext, v); }
void TVubPosition::SetMengenTyp(const TMengenTyp& v) { store(MengenTyp, v); }
void TVubPosition::SetBaustellenzeit(double v) { store(Baustellenzeit, v); }
void TVubPosition::SetWerkstattzeit(double v) { store(Werkstattzeit, v); }
void TVubPosition::SetWert1(double v) { store(Wert1, v); }
void TVubPosition::SetPreis(double v) { store(Preis, v); }
void TVubPosition::SetPositionsart(quint8 v) { store(Positionsart, v); }
void TVubPosition::Setdlohn(double v) { store(dlohn, v); }
void TVubPosition::Setlohnkb(double v) { store(lohnkb, v); }
void TVubPosition::SetGemeinB(double v) { store(GemeinB, v); }
void TVubPosition::SetGewinnB(double v) { store(GewinnB, v); }
void TVubPosition::Setgpm(double v) { store(gpm, v); }
void TVubPosition::Setgpf(double v) { store(gpf, v); }
void TVubPosition::Setgps(double v) { store(gps, v); }
void TVubPosition::SetWert2(double v) { store(Wert2, v); }
void TVubPosition::SetWert3(double v) { store(Wert3, v); }
void TVubPosition::SetWert4(double v) { store(Wert4, v); }
void TVubPosition::SetDachortAktiv(bool v) { store(DachortAktiv, v); }
void TVubPosition::SetDachort(const TMengenTyp& v) { store(Dachort, v); }
void TVubPosition::SetGrafikAusgeben(bool v) { store(GrafikAusgeben, v); }
void TVubPosition::SetLangtext(const QStringList& lines) { store(Langtext, lines); }

void TVubPosition::SetKalk(TVubKalk* kalk)
{
    // Handing in the record already held must not reach reset, which would free it and keep a
    // dangling pointer. The position counts as modified in either case, and null drops the record
    // until GetKalk makes a new one.
    if (Kalk.get() != kalk)
        Kalk.reset(kalk);
    TVubBase::SetModified(true);
}

// Creating the record does not mark the position as modified, but from then on Save writes it.
TVubKalk* TVubPosition::GetKalk()
{
    if (!Kalk)
        Kalk = std::make_unique<TVubKalk>();
    return Kalk.get();
}

TVubBase* TVubPosition::GetUnterpositionen()
{
    if (!Unterpositionen)
        Unterpositionen = std::make_unique<TVubBase>();
    return Unterpositionen.get();
}

// Asks without creating the list, unlike GetUnterpositionen, so a mere look does not add an empty
// list to the saved record.
bool TVubPosition::HasUnterpositionen() const
{
    return Unterpositionen && Unterpositionen->Count() > 0;
}

// The list holds plain pointers, and setQuelle calls through them. An entry has to be taken out
// before its position is freed.
QList<TVubPosition*>& TVubPosition::GetEinzelpositionen()
{
    if (!Einzelpositionen)
        Einzelpositionen = std::make_unique<QList<TVubPosition*>>();
    return *Einzelpositionen;
}

// The reference is good only until the next Load or Init, both of which drop the list.
QStringList& TVubPosition::GetZusatztext()
{
    if (!Zusatztext)
        Zusatztext = std::make_unique<QStringList>();
    return *Zusatztext;
}

TVubPosition* TVubPosition::Unterposition(int index) const
{
    return Unterpositionen ? dynamic_cast<TVubPosition*>(Unterpositionen->Items(index)) : nullptr;
}

TVubProjektKalkulation* TVubPosition::Zeile(int index) const
{
    return dynamic_cast<TVubProjektKalkulation*>(Items(index));
}

// --- model link ---------------------------------------------------------------------

void TVubPosition::SetCADObjekt(TCADBase* object)
{
    if (!object) {
        CADLink.Art = claKeine;
        CADObjekt = nullptr;
        return;
    }
    CADObjekt = object;
    // The type of the object is noted as the roof location before its kind is looked at, so it is
    // set for a container or any other object too.
    const QUuid typGuid = GetMengenTypGUID(object->GetMengenTyp());
    DachortGUID = typGuid;
    if (auto* punkt = dynamic_cast<TPunkt*>(object)) {
        // A point uses three of the six values; the others are set to zero so that nothing of an
        // earlier link remains.
        CADLink = TCADLink{claPunkt, {punkt->X, punkt->Y, punkt->Z, 0, 0, 0}};
    } else if (auto* kante = dynamic_cast<TKante*>(object); kante && kante->StartPunkt && kante->EndPunkt) {
        const TPunkt& a = *kante->StartPunkt;
        const TPunkt& b = *kante->EndPunkt;
        // Both end points are needed to describe an edge. One with an end missing falls through to
        // kind none below.
        CADLink = TCADLink{claKante, {a.X, a.Y, a.Z, b.X, b.Y, b.Z}};
    } else if (auto* flaeche = dynamic_cast<TFlaeche*>(object)) {
        CADLink = TCADLink{claFlaeche, {flaeche->fpv.X, flaeche->fpv.Y, flaeche->fpv.Z, flaeche->Alpha,
                                        flaeche->Beta, flaeche->Gamma}};
    } else {
        // An object of any other kind has no geometry to search by. GetCADObjekt then hands back
        // the stored pointer as it is, which is what a summary container depends on.
        CADLink.Art = claKeine;
    }
}

TCADBase* TVubPosition::NeuesSammelobjekt()
{
    auto container = std::make_unique<TCADBase>();
    container->SetOwnsObjects(false);
    // The link is set while the local pointer still holds the container, since it is null after
    // the move. CADObjekt thus already points to the new container when the assignment frees the
    // previous one.
    SetCADObjekt(container.get());
    Sammelobjekt = std::move(container);
    return Sammelobjekt.get();
}

namespace {

// The user's gutter points first, then the points of the gutter runs.
TPunkt* findRinnenpunkt(TProjekt& projekt, const RPunkt& at)
{
    // Takes a missing list as an empty one and answers the first gutter point at the place;
    // entries of another kind are passed over.
    auto search = [&](TCADBase* liste) -> TPunkt* {
        for (int i = 0; liste && i < liste->Count(); ++i)
            if (auto* punkt = dynamic_cast<TRinnenPunkt*>(liste->Child(i)); punkt && punkt->IsAt(at))
                return punkt;
        return nullptr;
    };
    if (TPunkt* punkt = search(projekt.Rinnenpunkte.get()))
        return punkt;
    for (int i = 0; projekt.Rinnen && i < projekt.Rinnen->Count(); ++i)
        if (TPunkt* punkt = search(projekt.Rinnen->Child(i)))
            return punkt;
    return nullptr;
}

} // namespace

TCADBase* TVubPosition::GetCADObjekt()
{
    // Without stored geometry there is nothing to search by, so the pointer is answered unchanged.
    // It must still be valid, which is why ClearCADObjekt exists for the caller.
    if (CADLink.Art == claKeine)
        return CADObjekt;
    TCADBase* found = nullptr;
    if (TProjekt* projekt = AktuellesProjekt) {
        // Looks exactly two levels down, at the children of each child of the project, and stops
        // at the first face with the same six values.
        if (CADLink.Art == claFlaeche) {
            for (int i = 0; i < projekt->Count() && !found; ++i)
                if (const TCADBase* gebaeude = projekt->Child(i))
                    for (int j = 0; j < gebaeude->Count() && !found; ++j)
                        if (auto* flaeche = dynamic_cast<TFlaeche*>(gebaeude->Child(j)); flaeche && sameArea(flaeche, CADLink.Werte))
                            found = flaeche;
        }
        // Built for every kind, but the second triple is a point only for an edge. For an area
        // these values are angles, and b is not used.
        const RPunkt a{CADLink.Werte[0], CADLink.Werte[1], CADLink.Werte[2]};
        const RPunkt b{CADLink.Werte[3], CADLink.Werte[4], CADLink.Werte[5]};
        if (CADLink.Art == claPunkt) {
            if (projekt->TypPunkte)
                found = projekt->TypPunkte->FindTypObjekt(a);
            if (!found)
                found = findRinnenpunkt(*projekt, a);
        } else if (CADLink.Art == claKante && projekt->TypKanten) {
            projekt->TypKanten->ForEachKante([&](TKante& k) {
                if (found || !k.StartPunkt || !k.EndPunkt)
                    return;
                // The direction does not matter: an edge stored from (0,0,0) to (5,0,0) is still
                // found after a rebuild that runs it from (5,0,0) to (0,0,0). The test of found
                // above keeps the first match.
                if ((k.StartPunkt->IsAt(a) && k.EndPunkt->IsAt(b)) || (k.StartPunkt->IsAt(b) && k.EndPunkt->IsAt(a)))
                    found = &k;
            });
        }
    }
    // A failed search clears the pointer too, so no address from before a rebuild survives. The
    // geometry in CADLink stays, and a later call can find the object again.
    CADObjekt = found;
    return found;
}

// The member pointer lets one routine serve both time sources. The field is set before the calls
// go down, so a position reached twice returns at once the second time. The same early return
// means that positions below one that already has this source are not visited.
void TVubPosition::setQuelle(qint32 TVubPosition::*field, qint32 source)
{
    if (this->*field == source)
        return;
    this->*field = source;
    if (Einzelpositionen)
        for (TVubPosition* einzel : *Einzelpositionen)
            if (einzel)
                einzel->setQuelle(field, source);
    for (int i = 0; Unterpositionen && i < Unterpositionen->Count(); ++i)
        if (TVubPosition* sub = Unterposition(i))
            sub->setQuelle(field, source);
    TVubBase::SetModified(true);
}

void TVubPosition::SetBaustellenzeitQuelle(qint32 source)
{
    setQuelle(&TVubPosition::BaustellenzeitQuelle, source);
}

void TVubPosition::SetWerkstattzeitQuelle(qint32 source)
{
    setQuelle(&TVubPosition::WerkstattzeitQuelle, source);
}

// --- prices ---------------------------------------------------------------------------

namespace {

// Adds the quantities of the matching calculation lines as they stand, without converting units.
// No matching line gives 0.
template <class Test>
double sumMenge(const TVubPosition& position, Test test)
{
    double sum = 0;
    for (int i = 0; i < position.Count(); ++i)
        if (const TVubProjektKalkulation* zeile = position.Zeile(i); zeile && test(*zeile))
            sum += zeile->Menge;
    return sum;
}

} // namespace

double TVubPosition::SumBaustellenzeit() const
{
    // Compares the whole unit, not just its first three characters. A line with the plain unit
    // "min" is therefore left out here, yet still counts as labour in CalcVKPreis.
    const QString einheit = Translate(QStringLiteral("min (b)")).toLower();
    return sumMenge(*this, [&](const TVubProjektKalkulation& z) { return z.Mengeneinheit.toLower() == einheit; });
}

double TVubPosition::SumWerkstattzeit() const
{
    const QString einheit = Translate(QStringLiteral("min (w)")).toLower();
    return sumMenge(*this, [&](const TVubProjektKalkulation& z) { return z.Mengeneinheit.toLower() == einheit; });
}

double TVubPosition::SumMaterial() const
{
    const QString min = Translate(QStringLiteral("MIN")).toUpper();
    double sum = 0;
    for (int i = 0; i < Count(); ++i) {
        const TVubProjektKalkulation* z = Zeile(i);
        // Minute lines are labour and are priced through the hourly rates, so counting them here
        // would charge them twice. A price basis of 0 would divide by zero.
        if (!z || z->Preisbasis == 0 || z->Mengeneinheit.left(3).toUpper() == min)
            continue;
        // The price applies to Preisbasis units, and the waste is a percentage on top. A price of
        // 200 per 100, a quantity of 5 and 10 percent waste give 1.1 * (200 / 100 * 5) = 11.
        const double wert = (z->Verschnit / 100 + 1) * (z->Preis / z->Preisbasis * z->Menge);
        // One infinite or undefined line would spoil the whole sum, so it is left out.
        if (std::isfinite(wert))
            sum += wert;
    }
    return sum;
}

// The first matching line counts, should there be several.
TVubProjektKalkulation* TVubPosition::Handwerte() const
{
    for (int i = 0; i < Count(); ++i)
        if (TVubProjektKalkulation* z = Zeile(i); z && IstHandwertzeile(*z))
            return z;
    return nullptr;
}

void TVubPosition::CalcVKPreis()
{
    // The line may record other typed values as well, so its flag bit is tested. Only with that
    // bit set does its price replace the calculation.
    if (const TVubProjektKalkulation* hand = Handwerte(); hand && (hand->Zusatzwert & hwEinheitspreis)) {
        VKPreis = hand->Preis;
        return;
    }
    const double m = SumMaterial();
    const double t = sumMenge(*this, [](const TVubProjektKalkulation& z) { return isMinuteLine(z.Mengeneinheit); });
    // The rates are per hour and t is in minutes, hence the 60. With material 100, gpm 20, rates
    // adding up to 60 and 45 minutes, the price is 100 + 20 + 60 / 60 * 45 = 165. The surcharge
    // applies to material only.
    VKPreis = m + m * gpm / 100 + (dlohn + lohnkb + GemeinB + GewinnB) / 60 * t;
}
