/*
 * Keeps the program-wide settings in memory and moves them between there, the registry and the
 * user's INI file. GlobalsUnitStart leads through InitBaseFolder to ReadUserData, which fills
 * UserSettings and KantentypFarben from the registry first and the address fields from the INI
 * file last. Tables pair a stored name with a pointer to member, and one table drives both reading
 * and writing, so the two directions cannot drift apart. A value missing in the registry leaves
 * the current one in memory, so defaults have to be in place before reading. GlobalsUnitStop
 * resets the memory and saves nothing, so changes must have gone through a write function before.
 * The remaining helpers build address lines, find the base folder and handle version texts.
 */
#include "foundation/globals.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/UserIniU.h"
#include "foundation/platformPaths.h"

#include <QFileInfo>

#include <variant>

#ifndef HUBRIN_VERSION_TEXT
#error "HUBRIN_VERSION_TEXT comes from the project version in CMake"
#endif

RAnwender UserSettings;
// This switch and the two after it are no members of RAnwender and have no row in kOptions, so
// they are neither read nor written here. ResetUserSettings repeats these start values; change
// both places together.
bool EingabeDachneigungen = true;
bool ListenpreisAlsVK = false;
int Programmodus = pmNormal;
// Empty until InitBaseFolder has run. A non-empty value ends with '/', so a relative name can be
// appended directly.
QString BaseFolder;
QString ProgramVersionText;

namespace {

const QString kBuildVersion = QStringLiteral(HUBRIN_VERSION_TEXT);

// --- Edge-type colours -------------------------------------------------------

// The built-in singular names of the edge types, in ordinal order; the
// colour values are named after them.
constexpr std::array<const char*, KantentypFarbenAnzahl> kKantentypNamen = {
    "", "unbekannt", "Wandkante", "Wandabschluss unten", "Traufe", "Dachrinne",
    "Steigender Pultfirst (alt)", "Pultfirst", "Ortgang", "Ortgang links", "Ortgang rechts",
    "Schraeger Ortgang (alt)", "First", "Grat", "Kehle", "Mansardknick", "Dachbruch", "Lagerkehle",
    "Wandanschluss links", "Wandanschluss rechts", "Wandanschluss first", "Wandanschluss schraeg links",
    "Wandanschluss schraeg rechts", "Steigender First", "Wandabschluss oben", "Schnittkante",
    "Steigender Dachbruch links", "Steigender Dachbruch rechts", "Fensteranschluss links",
    "Fensteranschluss rechts", "Fensteranschluss oben", "Fensteranschluss unten", "Glasbruch",
    "Unterer Dachanschluss", "", "First Anschlusskante", "Grat Anschlusskante", "Trauf Anschlusskante",
    "Steigtrauf Anschlusskante", "Steigpult Anschlusskante", "Pultfirst Anschlusskante",
    "Ortgang Anschlusskante links", "Ortgang Anschlusskante rechts", "Anschlusskante am schraegen Ortgang",
    "Kehl Anschlusskante", "Mansardknick Anschlusskante oberhalb", "Mansardknick Anschlusskante unterhalb",
    "Dachbruch Anschlusskante oberhalb", "Dachbruch Anschlusskante unterhalb", "Lagerkehlen Anschlusskante",
    "Anschlusskante linksseitiger Wandanschluss", "Anschlusskante rechtsseitiger Wandanschluss",
    "Wandkehl Anschlusskante", "Anschlusskante an steigendem Pultfirst",
    "Anschlusskante linksseitiger Wandanschluss", "Anschlusskante rechtsseitiger Wandanschluss",
    "Anschlusskante an schraegem Dachbruch", "Anschlusskante an Dachfenster links",
    "Anschlusskante an Dachfenster rechts", "Anschlusskante an Dachfenster oben",
    "Anschlusskante an Dachfenster unten", "Anschlusskante an unterem Dachanschluss",
    "Anschlusskante an firstseitigem Wandanschluss", "", "Alle", "Flachdach", "Dehnfuge", "Bewegungsfuge",
    "Randanschluss", "Lichtbandanschluss", "Flachdach", "Rinnenabschnitt", "Gebindesteigung",
    "Sortierungswechsel", "Steigende Traufe links", "Steigende Traufe rechts", "Schraeger Ortgang links",
    "Schraeger Ortgang rechts", "Steigender Pultfirst links", "Steigender Pultfirst rechts",
    "Innenliegender schraeger Ortgang links", "Innenliegender schraeger Ortgang rechts", "Wandkehle links",
    "Wandkehle rechts", "Steigender Mansardknick links", "Steigender Mansardknick rechts", "Kegelknick",
    "Wandlagerkehle", "Attika Au\u00DFenkante", "Attika Innenkante", "Uebergang Bestand",
    "Uebergang Steildach", "reserviert", "reserviert", "Ende",
};

// The name must match an entry of kKantentypNamen character by character; a misspelt one stops the
// build in makeStandardFarben.
struct NamedColour {
    const char* name;
    qint32 colour;
};

// Every edge type not named here is black.
constexpr NamedColour kNamedColours[] = {
    {"Traufe", 0xFF0000},
    {"Dachrinne", 0xE10000},
    {"Steigender Pultfirst (alt)", 0x00FF00},
    {"Pultfirst", 0x008000},
    {"Ortgang", 0xFFFF00},
    {"Ortgang links", 0xFFFF00},
    {"Ortgang rechts", 0xFFFF00},
    {"Schraeger Ortgang (alt)", 0x800080},
    {"First", 0x00A000},
    {"Grat", 0x000080},
    {"Kehle", 0xC0C0C0},
    {"Steigender Dachbruch links", 0x008000},
    {"Steigender Dachbruch rechts", 0x008000},
    {"Unterer Dachanschluss", 0x00FFFF},
    {"Rinnenabschnitt", 0x808000},
    {"Gebindesteigung", 0x008000},
    {"Sortierungswechsel", 0x00FFFF},
    {"Steigende Traufe links", 0xE100A0},
    {"Steigende Traufe rechts", 0xE100A0},
    {"Schraeger Ortgang links", 0x800080},
    {"Schraeger Ortgang rechts", 0x800080},
    {"Steigender Pultfirst links", 0x00FF00},
    {"Steigender Pultfirst rechts", 0x00FF00},
    {"Innenliegender schraeger Ortgang links", 0x00FFCC},
    {"Innenliegender schraeger Ortgang rechts", 0x00FFCC},
};

// Usable at compile time, which std::strcmp is not. The loop ends at the first difference or at
// the end of a, and the last comparison then tells equal texts from mere prefixes: "Ortgang"
// against "Ortgang links" stops after seven characters at the terminator against a blank and gives
// false.
constexpr bool sameName(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Turns the list by name into a table by ordinal, so colours stay with their edge type when names
// are inserted or moved. Too few names for KantentypFarbenAnzahl would leave null pointers at the
// end, which sameName cannot read in a constant expression, so that also fails to compile.
constexpr TKantentypFarben makeStandardFarben()
{
    // The braces set every entry to 0, the black of the types without a row.
    TKantentypFarben colours{};
    for (const NamedColour& nc : kNamedColours) {
        bool found = false;
        // Runs on after a match, so that each edge type bearing the same name would get the
        // colour.
        for (int i = 0; i < KantentypFarbenAnzahl; ++i)
            if (sameName(kKantentypNamen[size_t(i)], nc.name)) {
                colours[size_t(i)] = nc.colour;
                found = true;
            }
        // A throw reached during constant evaluation is a compile error, so this check costs
        // nothing at run time and can never raise there.
        if (!found)
            throw "colour for an unknown edge type name";
    }
    return colours;
}

// constexpr forces the evaluation at compile time; with plain const a wrong name could surface
// only at program start.
constexpr TKantentypFarben kStandardFarben = makeStandardFarben();

// --- The options table -------------------------------------------------------

using OptionField = std::variant<bool RAnwender::*, qint32 RAnwender::*, double RAnwender::*, QString RAnwender::*>;

// The member's type selects the variant alternative and with it the registry call for reading and
// writing. The name is the stored value name: after renaming it, a setting saved under the old
// name is no longer found.
struct OptionRow {
    const char* name;
    OptionField field;
};

// In the order in which they are read and written.
const OptionRow kOptions[] = {
    {"ao4Seiten", &RAnwender::ao4Seiten},
    {"aoDachflaechen", &RAnwender::aoDachflaechen},
    {"aoDachkanten", &RAnwender::aoDachkanten},
    {"aoDachpunkte", &RAnwender::aoDachpunkte},
    {"aoWandflaechen", &RAnwender::aoWandflaechen},
    {"aoWandkanten", &RAnwender::aoWandkanten},
    {"aoWandPunkte", &RAnwender::aoWandPunkte},
    {"aoDachgaubenFlaechen", &RAnwender::aoDachgaubenFlaechen},
    {"aoWandgaubenFlaechen", &RAnwender::aoWandgaubenFlaechen},
    {"aoKaminwaende", &RAnwender::aoKaminwaende},
    {"aoKleinflaechenDach", &RAnwender::aoKleinflaechenDach},
    {"aoKleinflaechenWand", &RAnwender::aoKleinflaechenWand},
    {"aoFehlflaechenDach", &RAnwender::aoFehlflaechenDach},
    {"aoFehlflaechenWand", &RAnwender::aoFehlflaechenWand},
    {"aoSichtSchalung", &RAnwender::aoSichtSchalung},
    {"aoSchalung", &RAnwender::aoSchalung},
    {"aoDachsystemteile", &RAnwender::aoDachsystemteile},
    {"aoMarkLineWidth", &RAnwender::aoMarkLineWidth},
    {"aoFlaechenLegende", &RAnwender::aoFlaechenLegende},
    {"aoAnsichten", &RAnwender::aoAnsichten},
    {"aoAnsichtenNurWennTextoderLinienDa", &RAnwender::aoAnsichtenNurWennTextoderLinienDa},
    {"ausoPrintLogo", &RAnwender::ausoPrintLogo},
    {"ausoLogoFilenameLeft", &RAnwender::ausoLogoFilenameLeft},
    {"ausoLogoFilenameCenter", &RAnwender::ausoLogoFilenameCenter},
    {"ausoLogoFilenameRight", &RAnwender::ausoLogoFilenameRight},
    {"ausoOffsetLogoLeftX", &RAnwender::ausoOffsetLogoLeftX},
    {"ausoOffsetLogoLeftY", &RAnwender::ausoOffsetLogoLeftY},
    {"ausoOffsetLogoCenterX", &RAnwender::ausoOffsetLogoCenterX},
    {"ausoOffsetLogoCenterY", &RAnwender::ausoOffsetLogoCenterY},
    {"ausoOffsetLogoRightX", &RAnwender::ausoOffsetLogoRightX},
    {"ausoOffsetLogoRightY", &RAnwender::ausoOffsetLogoRightY},
    {"dlohn", &RAnwender::dlohn},
    {"lohnkb", &RAnwender::lohnkb},
    {"GemeinB", &RAnwender::GemeinB},
    {"GewinnB", &RAnwender::GewinnB},
    {"gpm", &RAnwender::gpm},
    {"gpf", &RAnwender::gpf},
    {"gps", &RAnwender::gps},
    {"poSparrenabstand", &RAnwender::poSparrenabstand},
    {"poKleinZiegelVerschnitt", &RAnwender::poKleinZiegelVerschnitt},
    {"poFangbereich", &RAnwender::poFangbereich},
    {"poSymbolGroesse", &RAnwender::poSymbolGroesse},
    {"poUseDefaultSavePlace", &RAnwender::poUseDefaultSavePlace},
    {"poXMLAutoSave", &RAnwender::poXMLAutoSave},
    {"poTraufeOrtgangAutomatisch", &RAnwender::poTraufeOrtgangAutomatisch},
    {"poSchneideGleicheEbene", &RAnwender::poSchneideGleicheEbene},
    {"poHaendlerArtikelnummer", &RAnwender::poHaendlerArtikelnummer},
    {"poRememberManualPlaneNames", &RAnwender::poRememberManualPlaneNames},
    {"ansoDrawInvisible", &RAnwender::ansoDrawInvisible},
    {"ansoInvisibleDrawDotted", &RAnwender::ansoInvisibleDrawDotted},
    {"anso_90GradAlsGiebel", &RAnwender::anso_90GradAlsGiebel},
    {"ansoAnsichten", &RAnwender::ansoAnsichten},
    {"poPicturePath", &RAnwender::poPicturePath},
    {"poLanguage", &RAnwender::poLanguage},
    {"poStdInfotext", &RAnwender::poStdInfotext},
    {"poCygnicon", &RAnwender::poCygnicon},
    {"BackgroundColor", &RAnwender::BackgroundColor},
};

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the lambda for the member pointer held in the variant. A variant alternative without a
// lambda does not compile.
template <class... Ts>
struct overloaded : Ts... {
    using Ts::operator()...;
};
// Lets overloaded{...} deduce its parameters from the lambdas, whose types cannot be written out.
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;

template <typename Record>
struct SizeRow {
    const char* name;
    // Tied to Record, so a row of one window record cannot be applied to the other by mistake.
    double Record::*field;
};

const SizeRow<RWandfensterWerte> kWandfensterRows[] = {
    {"Breite", &RWandfensterWerte::Breite},
    {"Hoehe", &RWandfensterWerte::Hoehe},
    {"Bruestung", &RWandfensterWerte::Bruestung},
    {"Geschosshoehe", &RWandfensterWerte::Geschosshoehe},
};

// Shares three value names with the wall windows, which is why the two groups need separate
// registry keys.
const SizeRow<RGaubenfensterWerte> kGaubenfensterRows[] = {
    {"Breite", &RGaubenfensterWerte::Breite},
    {"Hoehe", &RGaubenfensterWerte::Hoehe},
    {"Bruestung", &RGaubenfensterWerte::Bruestung},
};

// The row count N comes from the array itself, so a new row needs no other change. If the key
// cannot be opened the record stays as it is, and a missing value keeps just its own field.
template <typename Record, size_t N>
void readSizes(const QString& key, Record& record, const SizeRow<Record> (&rows)[N])
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(key))
        return;
    for (const auto& row : rows)
        if (auto v = reg.ReadFloat(QLatin1String(row.name)))
            record.*row.field = *v;
}

// Writes each row, also those still at their default; from then on the stored value takes
// precedence over a changed default in the code.
template <typename Record, size_t N>
void writeSizes(const QString& key, const Record& record, const SizeRow<Record> (&rows)[N])
{
    TRegistry reg;
    if (!reg.OpenKey(key, true))
        return;
    for (const auto& row : rows)
        reg.WriteFloat(QLatin1String(row.name), record.*row.field);
}

QString wandfensterKey()
{
    return RegistryKey() + QStringLiteral("\\Wandfenster");
}

QString gaubenfensterKey()
{
    return RegistryKey() + QStringLiteral("\\Gaubenfenster");
}

// --- User data ---------------------------------------------------------------

struct UserDataRow {
    const char* key;
    QString RAnwender::*field;
};

// Names of the entries in the INI section kAnwender; ReadUserData and WriteUserData both walk this
// table.
const UserDataRow kUserData[] = {
    {"Firma", &RAnwender::Firma},       {"Anrede", &RAnwender::Anrede},
    {"Name", &RAnwender::Name},         {"Vorname", &RAnwender::Vorname},
    {"Strasse", &RAnwender::Strasse},   {"LKZ", &RAnwender::LKZ},
    {"PLZ", &RAnwender::PLZ},           {"Ort", &RAnwender::Ort},
    {"Telefon", &RAnwender::Telefon},   {"Telefax", &RAnwender::Telefax},
    {"EMail", &RAnwender::EMail},       {"AnwenderEMail", &RAnwender::AnwenderEMail},
    {"Mobil", &RAnwender::Mobil},
};

const QString kAnwender = QStringLiteral("Anwender");

// Pascal's Trim: blanks and control characters at both ends.
QString trimControls(const QString& s)
{
    // b and e enclose the half-open range that remains. For " \tAb\r\n" b stops at 2 and e at 4,
    // which leaves "Ab". Everything up to U+0020 goes, while a non-breaking space (U+00A0) stays.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= ' ')
        ++b;
    // The bound e > b matters for text made only of blanks: b has already reached the end, so
    // nothing is left to do and the result is empty.
    while (e > b && s[e - 1].unicode() <= ' ')
        --e;
    return s.mid(b, e - b);
}

// Brings both kinds of separator to '/', so that the folder search has to look for one character
// only.
QString sameSeparators(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

} // namespace

// The working colours, starting as a copy of the defaults. ReadProgramOptions overwrites single
// entries and ResetUserSettings restores them all.
TKantentypFarben KantentypFarben = kStandardFarben;

const TKantentypFarben& KantentypStandardFarben()
{
    return kStandardFarben;
}

// Value name of an edge type's colour in the registry: 4 gives "Clr_Traufe". The name table is
// thus part of the storage format, and altering a text there detaches the colour saved under it.
// An index outside the table, negative ones included, raises std::out_of_range through at().
QString KantentypFarbWertName(int i)
{
    return QStringLiteral("Clr_") + QString::fromUtf8(kKantentypNamen.at(size_t(i)));
}

// Parts that are empty after trimming are left out together with their separator: "A", " " and "B"
// joined by ", " give "A, B". With no part left the result is empty, which lets calls be nested
// without stray separators.
QString VerbindeBelegte(const QStringList& teile, const QString& trenner)
{
    QStringList belegt;
    for (const QString& teil : teile)
        if (const QString t = PascalTrim(teil); !t.isEmpty())
            belegt << t;
    return belegt.join(trenner);
}

// The label appears only with a value, so an empty telephone number leaves no lone "Tel. " behind.
// Only the value is trimmed; the blank at the end of the label is kept.
QString MitEtikett(const QString& etikett, const QString& wert)
{
    const QString w = PascalTrim(wert);
    return w.isEmpty() ? QString() : etikett + w;
}

QString AnwenderFirmenzeile(const RAnwender& a, const QString& trenner)
{
    // Postcode and town are joined first and count as one part. With Firma "Muster", no street,
    // "10115" and "Berlin", the separator ", " gives "Muster, 10115 Berlin".
    return VerbindeBelegte({a.Firma, a.Strasse, VerbindeBelegte({a.PLZ, a.Ort}, QStringLiteral(" "))}, trenner);
}

QString AnwenderUnterschrift(const RAnwender& a)
{
    // The company stands on the first line, the name and telephone number on the second. A line
    // without content disappears with its line break: without a company the text starts with the
    // name.
    const QString name = VerbindeBelegte({a.Vorname, a.Name}, QStringLiteral(" "));
    return VerbindeBelegte(
        {a.Firma, VerbindeBelegte({name, MitEtikett(QStringLiteral("Tel. "), a.Telefon)}, QStringLiteral(", "))},
        QStringLiteral("\r\n"));
}

QString StandardInfotext()
{
    return QStringLiteral("wir bedanken uns f\u00FCr Ihre Anfrage. Nachfolgend \u00FCbersenden wir Ihnen unser "
                          "Angebot \u00FCber die angefragten Produkte.\r\n\r\n"
                          "F\u00FCr R\u00FCckfragen stehen wir w\u00E4hrend unserer Gesch\u00E4ftszeiten "
                          "pers\u00F6nlich zur Verf\u00FCgung.\r\n\r\n\r\n\r\n"
                          "Mit freundlichen Gr\u00FC\u00DFen\r\n\r\n");
}

QString RegistryKey()
{
    // Root for all groups; the window and display keys are made by appending to it, so changing it
    // moves every stored setting at once.
    return QStringLiteral("\\Software\\Nox\\Tegmora\\1.0");
}

// Overwrites only what is stored; without the key both the options and the colours stay untouched.
void ReadProgramOptions()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(RegistryKey()))
        return;
    RAnwender& u = UserSettings;
    for (const OptionRow& row : kOptions) {
        const QString name = QLatin1String(row.name);
        // Exactly one lambda runs per row, chosen by the type of the member pointer. Each one
        // assigns only when the registry returned a value.
        std::visit(overloaded{
                       [&](bool RAnwender::*f) {
                           if (auto v = reg.ReadBool(name))
                               u.*f = *v;
                       },
                       [&](qint32 RAnwender::*f) {
                           if (auto v = reg.ReadInteger(name))
                               u.*f = *v;
                       },
                       [&](double RAnwender::*f) {
                           if (auto v = reg.ReadFloat(name))
                               u.*f = *v;
                       },
                       [&](QString RAnwender::*f) {
                           // Apart from the language, a stored empty text counts as a value and
                           // replaces the current one, so a user can clear a logo name or a path
                           // for good.
                           auto v = reg.ReadString(name);
                           // A language of blanks only keeps the current one.
                           if (v && !(f == &RAnwender::poLanguage && v->trimmed().isEmpty()))
                               u.*f = *v;
                       },
                   },
                   row.field);
    }
    // The colours lie under the same key as the options, but outside UserSettings, and therefore
    // need a loop of their own.
    for (int i = 0; i < KantentypFarbenAnzahl; ++i)
        if (auto v = reg.ReadInteger(KantentypFarbWertName(i)))
            KantentypFarben[size_t(i)] = *v;
}

// Counterpart of ReadProgramOptions over the same table. If the key cannot be opened it returns
// without writing, and the caller gets no sign of it.
void WriteProgramOptions()
{
    TRegistry reg;
    if (!reg.OpenKey(RegistryKey(), true))
        return;
    const RAnwender& u = UserSettings;
    for (const OptionRow& row : kOptions) {
        const QString name = QLatin1String(row.name);
        std::visit(overloaded{
                       [&](bool RAnwender::*f) { reg.WriteBool(name, u.*f); },
                       [&](qint32 RAnwender::*f) { reg.WriteInteger(name, u.*f); },
                       [&](double RAnwender::*f) { reg.WriteFloat(name, u.*f); },
                       [&](QString RAnwender::*f) { reg.WriteString(name, u.*f); },
                   },
                   row.field);
    }
    for (int i = 0; i < KantentypFarbenAnzahl; ++i)
        reg.WriteInteger(KantentypFarbWertName(i), KantentypFarben[size_t(i)]);
}

void ReadWandfensterValues()
{
    readSizes(wandfensterKey(), UserSettings.Wandfenster, kWandfensterRows);
}

void WriteWandfensterValues()
{
    writeSizes(wandfensterKey(), UserSettings.Wandfenster, kWandfensterRows);
}

void ReadGaubenfensterValues()
{
    readSizes(gaubenfensterKey(), UserSettings.Gaubenfenster, kGaubenfensterRows);
}

void WriteGaubenfensterValues()
{
    writeSizes(gaubenfensterKey(), UserSettings.Gaubenfenster, kGaubenfensterRows);
}

namespace {

struct SchalterRow {
    const char* name;
    bool RDarstellungWerte::*field;
};

// Only the on/off values; the display mode is a number and is handled separately in both functions
// below.
const SchalterRow kDarstellungSchalter[] = {
    {"Kantenfarben", &RDarstellungWerte::Kantenfarben},   {"Flaechennummern", &RDarstellungWerte::Flaechennummern},
    {"Waende", &RDarstellungWerte::Waende},               {"Dachflaechen", &RDarstellungWerte::Dachflaechen},
    {"Koordinatenkreuz", &RDarstellungWerte::Koordinatenkreuz},
    {"InspektorSichtbar", &RDarstellungWerte::InspektorSichtbar},
};

QString darstellungKey()
{
    return RegistryKey() + QStringLiteral("\\Darstellung");
}

} // namespace

// The caller's current values serve as defaults, for the whole group when the key cannot be opened
// and otherwise value by value.
void ReadDarstellungValues()
{
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(darstellungKey()))
        return;
    RDarstellungWerte& d = UserSettings.Darstellung;
    // A stored mode outside the byte keeps the current one.
    if (auto v = reg.ReadInteger(QStringLiteral("Darstellung")); v && *v >= 0 && *v <= 255)
        d.Darstellung = *v;
    for (const auto& row : kDarstellungSchalter)
        if (auto v = reg.ReadBool(QLatin1String(row.name)))
            d.*row.field = *v;
}

void WriteDarstellungValues()
{
    TRegistry reg;
    if (!reg.OpenKey(darstellungKey(), true))
        return;
    const RDarstellungWerte& d = UserSettings.Darstellung;
    reg.WriteInteger(QStringLiteral("Darstellung"), d.Darstellung);
    for (const auto& row : kDarstellungSchalter)
        reg.WriteBool(QLatin1String(row.name), d.*row.field);
}

void SaveWandfensterValues()
{
    WriteWandfensterValues();
}

void SaveGaubenfensterValues()
{
    WriteGaubenfensterValues();
}

// The answer concerns the INI file alone: on false the registry settings have already been taken
// over, and only the address fields keep their previous contents.
bool ReadUserData()
{
    // Must come before ReadProgramOptions, so that a stored value can still switch it off and true
    // holds only where none is stored.
    UserSettings.ansoAnsichten = true;
    ReadProgramOptions();
    ReadWandfensterValues();
    ReadGaubenfensterValues();
    ReadDarstellungValues();
    const QString path = GetUserIniPath();
    if (!QFileInfo::exists(path))
        return false;
    TUserIniFile ini(path);
    // Unlike the registry options, an entry missing here does not keep the field's value: the
    // default passed is an empty text, and the field is assigned in any case.
    for (const UserDataRow& row : kUserData)
        UserSettings.*row.field = trimControls(ini.ReadString(kAnwender, QLatin1String(row.key), QString()));
    return true;
}

// Saves everything ReadUserData loads. UpdateFile comes once, after the last text has been handed
// to the INI object.
void WriteUserData()
{
    TUserIniFile ini(GetUserIniPath());
    WriteProgramOptions();
    WriteWandfensterValues();
    WriteGaubenfensterValues();
    WriteDarstellungValues();
    for (const UserDataRow& row : kUserData)
        ini.WriteString(kAnwender, QLatin1String(row.key), UserSettings.*row.field);
    ini.UpdateFile();
}

// Works on the text alone and never touches the disk. The result ends with '/' or is empty, as for
// a bare file name without a folder.
QString BaseFolderFromProgramPath(const QString& programFile)
{
    QString p = sameSeparators(programFile);
    QString folder = p.left(p.lastIndexOf(QLatin1Char('/')) + 1);
    // The product folder nearest to the program: a checkout or install path
    // may hold another folder of that name further up.
    const QString lower = QLatin1Char('/') + folder.toLower();
    // The '/' put in front lets the search match a product folder at the very start of a relative
    // path, and it shifts the positions by one. For "/opt/P/bin/prog", with P as the product
    // folder, the match is at 5, and left(5) of the unshifted folder gives "/opt/": the folder
    // that contains P, not P itself.
    const qsizetype at = lower.lastIndexOf(QLatin1String("/tegmora/"));
    if (at >= 0)
        return folder.left(at);
    // Without a product folder the base lies two levels above the program's folder:
    // "/opt/app/bin/" becomes "/opt/app/" and then "/opt/".
    for (int up = 0; up < 2; ++up) {
        if (folder.size() < 2)
            break;
        // Starts one character before the closing '/', which would otherwise be found again, and
        // the folder would never get shorter. For "C:/" nothing is found, so the climb ends at the
        // drive.
        const qsizetype cut = folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2);
        if (cut < 0)
            break;
        folder = folder.left(cut + 1);
    }
    return folder;
}

// ReadUserData comes last, after AdoptDataTreeUserIni has dealt with the INI file it reads. Its
// answer is dropped: a start without that file is a normal case.
void InitBaseFolder()
{
    BaseFolder = BaseFolderFromProgramPath(ProgramFilePath());
    ProgramVersionText = kBuildVersion;
    AdoptDataTreeUserIni();
    ReadUserData();
}

quint64 ParseVersion(const QString& text)
{
    // Splits off the text before `separator`; without it the whole rest.
    auto take = [](QString& rest, const QString& separator) {
        const qsizetype i = rest.indexOf(separator);
        // The part is copied before rest is cut down, since both come from the same string.
        QString part = i < 0 ? rest : rest.left(i);
        rest = i < 0 ? QString() : rest.mid(i + separator.size());
        return part;
    };
    const QString dot = QStringLiteral(".");
    const QString build = QStringLiteral(" Build: ");
    QString rest = text;
    const QString a = take(rest, dot);
    const QString b = take(rest, dot);
    // Only the third part can end in the build marker. Where the marker is present it takes
    // precedence over a dot, and what follows it becomes the fourth number.
    const QString c = take(rest, rest.contains(build) ? build : dot);
    const QString d = rest;
    quint64 result = 0;
    for (const QString& part : {a, b, c, d})
        result = result << 16 | quint16(StrToInt(part));
    return result;
}

// Reads no version data from the file: it answers with this build's own version for the program
// itself and its sibling programs, and with an empty text for all others.
QString GetFileVersionText(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return QString();
    const QFileInfo self(ProgramFilePath());
    // Canonical paths have links resolved, so the running program is recognised through a symbolic
    // link too.
    if (file.canonicalFilePath() == self.canonicalFilePath())
        return kBuildVersion;
    const QString name = file.completeBaseName();
    const bool ourProgram = name == QLatin1String("Hubrin") || name == QLatin1String("Dedirevuvor");
    // The name alone is not enough: the file must also lie in the running program's folder,
    // because a copy elsewhere may belong to another build. The name comparison is case-sensitive
    // and ignores the last suffix.
    if (ourProgram && file.canonicalPath() == self.canonicalPath())
        return kBuildVersion;
    return QString();
}

// Affects memory only; the registry and the INI file keep their contents, and the next
// ReadUserData brings them back. The base folder and the version text are left to GlobalsUnitStop.
void ResetUserSettings()
{
    UserSettings = RAnwender{};
    EingabeDachneigungen = true;
    ListenpreisAlsVK = false;
    Programmodus = pmNormal;
    KantentypFarben = kStandardFarben;
}

void GlobalsUnitStart()
{
    WriteLog(QStringLiteral("globals Initialization"), llInfo);
    InitBaseFolder();
}

void GlobalsUnitStop()
{
    WriteLog(QStringLiteral("globals Finalization"), llInfo);
    ResetUserSettings();
    BaseFolder.clear();
    ProgramVersionText.clear();
}
