#pragma once
// The settings the whole program shares: the user's company data and the
// program options (`UserSettings`), the edge colours, the base data folder
// and the program's version. Options live in the settings store under
// `RegistryKey()`, the company data in "user.ini"; dialogs change the record
// and save it with `WriteUserData` or the window sub-key entries.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

// Last sizes of the wall-window dialog (metres).
struct RWandfensterWerte {
    double Breite = 1.01;
    double Hoehe = 1.26;
    double Bruestung = 0.9;
    double Geschosshoehe = 2.8;
};

// Last sizes of the dormer-window dialog (metres).
struct RGaubenfensterWerte {
    double Breite = 0.8;
    double Hoehe = 1.0;
    double Bruestung = 0.1;
};

// The default of `poStdInfotext`: the opening of price requests and offers.
QString StandardInfotext();

// Display mode and switches of the drawing, kept under the sub-key "Darstellung".
struct RDarstellungWerte {
    qint32 Darstellung = 0;
    bool Kantenfarben = true;
    bool Flaechennummern = false;
    bool Waende = true;
    bool Dachflaechen = true;
    bool Koordinatenkreuz = false;
    bool InspektorSichtbar = true;
};

struct RAnwender {
    // User data, kept in "user.ini", section "Anwender".
    QString Firma{}, Anrede{}, Name{}, Vorname{}, Strasse{}, LKZ{}, PLZ{}, Ort{}, Telefon{}, Telefax{}, EMail{},
        AnwenderEMail{}, Mobil{};

    // Program options, each stored under its own name.
    bool ao4Seiten = true;
    bool aoDachflaechen = true;
    bool aoDachkanten = true;
    bool aoDachpunkte = true;
    bool aoWandflaechen = true;
    bool aoWandkanten = true;
    bool aoWandPunkte = false;
    bool aoDachgaubenFlaechen = true;
    bool aoWandgaubenFlaechen = true;
    bool aoKaminwaende = true;
    double aoKleinflaechenDach = 10.0;
    double aoKleinflaechenWand = 10.0;
    bool aoFehlflaechenDach = false;
    bool aoFehlflaechenWand = false;
    bool aoSichtSchalung = true;
    bool aoSchalung = true;
    bool aoDachsystemteile = true;
    qint32 aoMarkLineWidth = 3;
    bool aoFlaechenLegende = true;
    bool aoAnsichten = true;
    bool aoAnsichtenNurWennTextoderLinienDa = true;
    bool ausoPrintLogo = false;
    QString ausoLogoFilenameLeft{};
    QString ausoLogoFilenameCenter{};
    QString ausoLogoFilenameRight{};
    qint32 ausoOffsetLogoLeftX = 0;
    qint32 ausoOffsetLogoLeftY = 0;
    qint32 ausoOffsetLogoCenterX = 0;
    qint32 ausoOffsetLogoCenterY = 0;
    qint32 ausoOffsetLogoRightX = 0;
    qint32 ausoOffsetLogoRightY = 0;
    double dlohn = 22.8;
    double lohnkb = 22.165;
    double GemeinB = 23.989;
    double GewinnB = 6.939;
    double gpm = 8.0;
    double gpf = 10.0;
    double gps = 8.0;
    double poSparrenabstand = 0.65;
    double poKleinZiegelVerschnitt = 50.0;
    qint32 poFangbereich = 5;
    qint32 poSymbolGroesse = 1;
    bool poUseDefaultSavePlace = false;
    bool poXMLAutoSave = true;
    bool poTraufeOrtgangAutomatisch = true;
    bool poSchneideGleicheEbene = true;
    bool poHaendlerArtikelnummer = false;
    bool poRememberManualPlaneNames = true;
    bool ansoDrawInvisible = false;
    bool ansoInvisibleDrawDotted = true;
    bool anso_90GradAlsGiebel = true;
    bool ansoAnsichten = true;
    QString poPicturePath{};
    QString poLanguage = QStringLiteral("Default");
    QString poStdInfotext = StandardInfotext();
    QString poCygnicon{};
    qint32 BackgroundColor = 16777215;

    // The two window sub-keys.
    RWandfensterWerte Wandfenster{};
    RGaubenfensterWerte Gaubenfenster{};
    // The drawing's display switches, restored at start.
    RDarstellungWerte Darstellung{};
};

extern RAnwender UserSettings;

// The parts that are not blank, trimmed, joined by trenner: a blank part
// leaves no separator or label behind.
QString VerbindeBelegte(const QStringList& teile, const QString& trenner);
// The label and the trimmed value; nothing for a blank value.
QString MitEtikett(const QString& etikett, const QString& wert);
// The company line of the user data: Firma, Strasse and "PLZ Ort" joined by
// trenner, then telefonEtikett and Telefon when the number is given.
QString AnwenderFirmenzeile(const RAnwender& a, const QString& trenner);
// The signature under a letter: the company, below it "Vorname Name, Tel.
// Telefon", lines joined by CR LF; blank parts left out.
QString AnwenderUnterschrift(const RAnwender& a);

// Options kept for the running program only (not stored): roof pitches are
// typed in, and the list price is the selling price.
extern bool EingabeDachneigungen;
extern bool ListenpreisAlsVK;
// The program's mode, set at start: 0 the whole program, 1 the article
// information (only the time, article and LV-creation pages).
enum : int { pmNormal = 0, pmArtikelinfo = 1 };
extern int Programmodus;

// One colour per edge type (0x00BBGGRR), stored as "Clr_" + the edge type's name.
constexpr int KantentypFarbenAnzahl = 95;
using TKantentypFarben = std::array<qint32, KantentypFarbenAnzahl>;
extern TKantentypFarben KantentypFarben;
const TKantentypFarben& KantentypStandardFarben();
// "Clr_" + the built-in singular name of edge type i; three types have no
// name and share "Clr_".
QString KantentypFarbWertName(int i);

// The base data folder, ending with '/'; the data pools live below
// BaseFolder + "Tegmora/".
extern QString BaseFolder;
// The version the program states ("8.0.1.1"); written into project files.
extern QString ProgramVersionText;

// "\Software\Nox\Tegmora\1.0"
QString RegistryKey();

void ReadProgramOptions();
void WriteProgramOptions();
void ReadWandfensterValues();
void WriteWandfensterValues();
void ReadGaubenfensterValues();
void WriteGaubenfensterValues();
void SaveWandfensterValues();
void SaveGaubenfensterValues();
void ReadDarstellungValues();
void WriteDarstellungValues();
// Options and window sizes from the store, company data from "user.ini";
// true when "user.ini" exists.
bool ReadUserData();
// Writes all of them; raises EFCreateError when "user.ini" cannot be written.
void WriteUserData();

// The base folder for a program file: the folder above the nearest folder
// "Tegmora" of the program's path, else two levels above the program's folder.
QString BaseFolderFromProgramPath(const QString& programFile);
// Finds `BaseFolder`, sets `ProgramVersionText`, loads the settings.
void InitBaseFolder();

// "a.b.c.d" or "a.b.c Build: d" as a<<48 | b<<32 | c<<16 | d (each part's
// low 16 bits), so that versions compare as numbers. EConvertError for a
// part that is not a whole number.
quint64 ParseVersion(const QString& text);
// The version of a program file. There are no version resources here: our
// own programs (the running one and the programs beside it) report the
// build's version, every other file the empty text.
QString GetFileVersionText(const QString& fileName);

// Defaults for the record and the colours (tests).
void ResetUserSettings();

void GlobalsUnitStart();
void GlobalsUnitStop();
