/*
 * Reads, writes, copies and prints the entries of the planner's catalogue tree and their
 * calculation lines. Loading and saving an entry recurse through ReadObjektliste and
 * WriteObjektliste, once for its children and once for its calculation lines, so one call on the
 * root handles the whole tree. The streams carry no field names: each Save must write in exactly
 * the order its Load reads, and Load branches on the class version to fill what older data lacks.
 * Picture paths stay as stored until ResolveGrafikPfad maps them below the base folder, which
 * Assign does for a copy.
 */
#include "planner/PlanerBase.h"

#include "datapool/vubBase.h"

#include "foundation/GuidCompat.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"

#include <QDir>
#include <QFileInfo>

QIV_DEFINE_CLASS(TBase);
QIV_DEFINE_CLASS(TKalk);

namespace {

// Nine characters without the terminating null, which sizeof counts and ResolveGrafikPfad
// therefore subtracts.
constexpr char kZaRove[] = "/ZA_ROVE/";

// One row of the translation from old assignment texts: art goes to byte 0 of Zuordnung, wert to
// byte 4. Several texts share a pair, such as "Kehle" and "Kehle/Sattelkehle" with (2, 14), so a
// pair cannot be turned back into its text.
struct ZuordnungsText {
    const char* text;
    quint8 art;
    quint8 wert;
};

// The assignment texts of class versions 2 to 5.
constexpr ZuordnungsText kZuordnungsTexte[] = {
    {"Dachfläche", 1, 1},
    {"Dachfläche Gauben", 1, 3},
    {"Dachflächen als Kleinflächen", 1, 2},
    {"Dachbruch", 2, 16},
    {"First", 2, 12},
    {"Grat", 2, 13},
    {"Kehle", 2, 14},
    {"Kehle/Sattelkehle", 2, 14},
    {"Mansardknick", 2, 15},
    {"Ortgang", 2, 8},
    {"Ortgang links", 2, 9},
    {"Ortgang rechts", 2, 10},
    {"Ortgang schräg", 2, 11},
    {"Pultfirst", 2, 7},
    {"Pultfirst schräg", 2, 6},
    {"Seitenanschluß", 2, 1},
    {"Seitenanschluß schräg", 2, 1},
    {"Wandanschluß schräg", 2, 1},
    {"Seitenanschluß links", 2, 18},
    {"Seitenanschluß rechts", 2, 19},
    {"Traufe", 2, 4},
    {"Traufe steigend", 2, 5},
    {"Wandanschluß firstseitig", 2, 20},
    {"Dachbruch-Ortgang links", 3, 1},
    {"Dachbruch-Ortgang rechts", 3, 2},
    {"Dachbruch-Seitenanschluß links", 3, 3},
    {"Dachbruch-Seitenanschluß rechts", 3, 4},
    {"Firstanfang", 3, 5},
    {"Firstende", 3, 6},
    {"Firstkreuz", 3, 8},
    {"First-T", 3, 9},
    {"First-Seitenanschluß links", 3, 10},
    {"First-Seitenanschluß rechts", 3, 10},
    {"Firstanschluß-Ortgang links", 3, 11},
    {"Firstanschluß-Ortgang rechts", 3, 12},
    {"Firstanschluß-Seitenanschluß links", 3, 13},
    {"Firstanschluß-Seitenanschluß rechts", 3, 14},
    {"Grat/Walmkappe", 3, 18},
    {"Gratanfang", 3, 19},
    {"Mansard-Ortgang links", 3, 22},
    {"Mansard-Ortgang rechts", 3, 23},
    {"Mansard-Seitenanschluß links", 3, 25},
    {"Mansard-Seitenanschluß rechts", 3, 26},
    {"Pult-Ortgang links", 3, 28},
    {"Pult-Ortgang rechts", 3, 29},
    {"Pult-Seitenanschluß links", 3, 30},
    {"Pult-Seitenanschluß rechts", 3, 31},
    {"Trauf-Ortgang links", 3, 32},
    {"Trauf-Ortgang rechts", 3, 33},
    {"Trauf-Seitenanschluß links", 3, 34},
    {"Trauf-Seitenanschluß rechts", 3, 35},
};

} // namespace

// --- TBase -------------------------------------------------------------------------------

TBase::TBase(quint8 art) : Art(art), ID(NeuePlanerID()), Geaendert(true) {}

TBase::~TBase() = default;

TKalk* TBase::Kalk(int index) const
{
    return index >= 0 && index < Kalkulation->Count() ? dynamic_cast<TKalk*>(Kalkulation->Items(index)) : nullptr;
}

// The index is handed on without a range check of its own, so callers keep it below Count(). A
// child of another class gives null and has to be skipped.
TBase* TBase::Eintrag(int index) const
{
    return dynamic_cast<TBase*>(Items(index));
}

void TBase::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The version decides below which fields the stream holds. Reading a field that the version
    // lacks would shift every later read.
    const quint8 v = GetClassVersion(StaticClass);
    // A newer program's catalogue is a read error of the load, not the end
    // of the program (unsaved work would be lost).
    if (v > ClassVersion)
        throw EReadError(QString::fromUtf8(NeuereVersionMeldung));
    Art = reader.ReadByte();
    ID = reader.ReadString();
    Name = reader.ReadString();
    Grafik = reader.ReadString();
    Zusatztext = reader.ReadString();
    Langtext = vubio::readLines(reader, ClassName());
    ReadObjektliste(reader, *this, ClassName());
    if (v >= 1) {
        Wert = reader.ReadDouble();
        Artikelnummer = reader.ReadString();
    }
    // Cleared first because the text form sets only bytes 0 and 4, and data before version 2 sets
    // none. From version 6 on, the five bytes are stored raw.
    Zuordnung.fill(0);
    if (v >= 6) {
        reader.ReadBuffer(Zuordnung.data(), qint64(Zuordnung.size()));
    } else if (v >= 2) {
        // For example "Ortgang" gives (2, 8) and so the bytes 2, 0, 0, 0, 8. An unknown text
        // leaves the entry without an assignment, but its string has still been consumed.
        const auto [art, wert] = ZuordnungAusText(reader.ReadString());
        Zuordnung[0] = art;
        Zuordnung[4] = wert;
    }
    Zuordnungsmerker = v >= 2 ? reader.ReadByte() : 0;
    // Emptied even when the version has no lines, so none from before the load remain.
    Kalkulation->Clear();
    if (v >= 3)
        ReadObjektliste(reader, *Kalkulation, ClassName());
    if (v >= 4) {
        Baustellenzeit = reader.ReadDouble();
        Werkstattzeit = reader.ReadDouble();
    }
    if (v >= 5) {
        for (double& wert : Kalkulationswerte)
            wert = reader.ReadDouble();
    } else {
        // Data before version 5 gets its own set of values, not that of a new entry, so old
        // catalogues keep calculating with 22.5 as the first value instead of 20.
        Kalkulationswerte = AlteKalkulationswerte();
    }
    // Set last, since an entry that has just been read equals its stored form.
    Geaendert = false;
}

void TBase::Save(TQivWriteReader& writer)
{
    // The full current layout is written whatever version the entry was loaded from. A new field
    // needs a higher ClassVersion and a matching version check in Load.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteByte(Art);
    writer.WriteString(ID);
    writer.WriteString(Name);
    writer.WriteString(Grafik);
    writer.WriteString(Zusatztext);
    vubio::writeLines(writer, Langtext);
    WriteObjektliste(writer, *this);
    Geaendert = false;
    writer.WriteDouble(Wert);
    writer.WriteString(Artikelnummer);
    writer.WriteBuffer(Zuordnung.data(), qint64(Zuordnung.size()));
    writer.WriteByte(Zuordnungsmerker);
    WriteObjektliste(writer, *Kalkulation);
    writer.WriteDouble(Baustellenzeit);
    writer.WriteDouble(Werkstattzeit);
    for (double wert : Kalkulationswerte)
        writer.WriteDouble(wert);
}

void TBase::WriteText(QTextStream& datei)
{
    // Children print themselves through the virtual WriteText, so the output nests in tree order.
    // Kinds 0 and 3 never call this, and their children do not appear.
    const auto kinder = [&] {
        for (int i = 0; i < Count(); ++i)
            if (TBase* kind = Eintrag(i))
                kind->WriteText(datei);
    };
    switch (Art) {
    case 0:
        datei << "U\n";
        break;
    case 1:
        datei << "T\n";
        kinder();
        break;
    case 2:
        // Three decimals with a point in any locale: 1.5 becomes "1.500".
        datei << "P\n" << ID << '\n' << QString::number(Wert, 'f', 3) << '\n';
        kinder();
        break;
    case 3:
        datei << "V\n" << Name << '\n' << QString::number(Wert, 'f', 3) << '\n';
        break;
    default:
        break;
    }
}

void TBase::GetLangtext(QStringList& zeilen)
{
    zeilen = Langtext;
}

// The ID and the children stay those of the target. The source must be another object, because the
// target's lines are cleared before the source's are copied.
void TBase::Assign(const TBase& source)
{
    Name = source.Name;
    // The copy holds the resolved path, so resolving it again returns it unchanged unless it
    // begins with the prefix itself. A path that leaves the base folder becomes empty here.
    Grafik = ResolveGrafikPfad(source);
    Zuordnungsmerker = source.Zuordnungsmerker;
    Art = source.Art;
    Zusatztext = source.Zusatztext;
    Langtext = source.Langtext;
    Wert = source.Wert;
    Artikelnummer = source.Artikelnummer;
    Zuordnung = source.Zuordnung;
    Baustellenzeit = source.Baustellenzeit;
    Werkstattzeit = source.Werkstattzeit;
    Kalkulationswerte = source.Kalkulationswerte;
    Kalkulation->Clear();
    for (int i = 0; i < source.Kalkulation->Count(); ++i)
        if (TKalk* zeile = source.Kalk(i)) {
            // Each line is a new object, so source and copy can be changed or freed separately.
            // The smart pointer holds it until the list takes it over.
            auto kopie = std::make_unique<TKalk>();
            kopie->Assign(*zeile);
            Kalkulation->Add(kopie.release());
        }
}

// --- TKalk -------------------------------------------------------------------------------

void TKalk::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    Artikelnummer = reader.ReadString();
    Name = reader.ReadString();
    Preisbasis = reader.ReadInteger();
    Mengeneinheit = reader.ReadString();
    Preis = reader.ReadDouble();
    Menge = reader.ReadDouble();
    Verschnitt = reader.ReadInteger();
    // Version 0 ends before this flag and version 1 before the text; both get neutral values.
    Merker = v >= 1 ? reader.ReadBoolean() : false;
    Text = v >= 2 ? reader.ReadString() : QString();
}

void TKalk::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteString(Artikelnummer);
    writer.WriteString(Name);
    writer.WriteInteger(Preisbasis);
    writer.WriteString(Mengeneinheit);
    writer.WriteDouble(Preis);
    writer.WriteDouble(Menge);
    writer.WriteInteger(Verschnitt);
    writer.WriteBoolean(Merker);
    writer.WriteString(Text);
}

void TKalk::Assign(const TKalk& source)
{
    Artikelnummer = source.Artikelnummer;
    Name = source.Name;
    Preisbasis = source.Preisbasis;
    Mengeneinheit = source.Mengeneinheit;
    Preis = source.Preis;
    Menge = source.Menge;
    Text = source.Text;
    Verschnitt = source.Verschnitt;
    Merker = source.Merker;
}

// --- helpers -----------------------------------------------------------------------------

void WriteObjektliste(TQivWriteReader& writer, const TQivPersistent& liste)
{
    // Counted in a pass of its own, because the number precedes the objects and must match what
    // follows. A list of three slots with one null writes 2 and then two objects.
    qint32 count = 0;
    for (TQivPersistent* item : liste.ItemsView())
        if (item)
            ++count;
    writer.WriteInteger(count);
    for (TQivPersistent* item : liste.ItemsView())
        if (item)
            writer.WriteObject(item);
}

void ReadObjektliste(TQivWriteReader& reader, TQivPersistent& liste, const QString& owner)
{
    // Every object takes at least its class number.
    const qint32 count = reader.ReadCount(4, owner);
    // Objects are appended in stream order to whatever the list already holds; TBase::Load empties
    // Kalkulation beforehand for that reason.
    for (qint32 i = 0; i < count; ++i)
        liste.Add(reader.ReadObject());
}

QString NeuePlanerID()
{
    TGUID guid;
    CreateGUIDCompat(guid);
    // "{01234567-89AB-CDEF-0123-456789ABCDEF}" becomes "01234567-89AB-CDEF-0123456789ABCDEF".
    QString text = GUIDToText(guid).mid(1, 36); // without the braces
    text.remove(text.lastIndexOf(u'-'), 1);
    return text;
}

std::pair<quint8, quint8> ZuordnungAusText(const QString& text)
{
    // The table holds umlauts as UTF-8 bytes, hence the conversion before comparing. Case and
    // blanks count.
    for (const ZuordnungsText& eintrag : kZuordnungsTexte)
        if (text == QString::fromUtf8(eintrag.text))
            return {eintrag.art, eintrag.wert};
    return {0, 0};
}

QString ResolveGrafikPfad(const QString& grafik)
{
    const int n = int(sizeof(kZaRove)) - 1;
    if (grafik.left(n).compare(QLatin1String(kZaRove), Qt::CaseInsensitive) != 0)
        return grafik;
    QString rest = grafik.mid(n);
    // Backslashes must go before cleanPath, which would otherwise not recognise "..\" as a step
    // upwards on every platform.
    rest.replace(u'\\', u'/');
    // With the base folder "/daten", "/za_rove/bilder\a.png" gives "/daten/bilder/a.png". The
    // comparison below includes the slash, so "/ZA_ROVE/../daten2/x" is refused although "/daten2"
    // begins with "/daten".
    const QString basis = QDir::cleanPath(BaseFolder);
    const QString pfad = QDir::cleanPath(basis + u'/' + rest);
    // Only below the base folder: "/ZA_ROVE/../.." names nothing.
    if (basis.isEmpty() || !pfad.startsWith(basis + u'/'))
        return QString();
    return pfad;
}

QString ResolveGrafikPfad(const TBase& eintrag)
{
    return ResolveGrafikPfad(eintrag.Grafik);
}

void PlanerBaseInitialization()
{
    WriteLog(QStringLiteral("PlanerBase Initialization"), llInfo);
    RegisterStreamClass(TBase::StaticClass);
    RegisterStreamClass(TKalk::StaticClass);
}
