// The project record in the object stream: the bytes of a new project,
// round trips, the conversions of older versions and damaged streams.

#include "../project/ProjektTestSupport.h"

#include "../building/Wertzellen.h"
#include "building/Dachfenster.h"
#include "building/StandardDach.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/dachortaliase.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "project/History.h"
#include "project/ManuelleMassen.h"
#include "project/ManuelleObjekte.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektStream.h"
#include "roofparts/Rinnen.h"

#include <optional>

using namespace cadtest;

namespace {

// The tests point the global at projects of their own. TearDown clears what a test left there
// before the base takes its turn.
class ProjektStream : public projekttest::ProjektFixture {
protected:
    void TearDown() override
    {
        AktuellesProjekt = nullptr;
        ProjektFixture::TearDown();
    }
};

// The bytes of a single string as the writer stores it. Together with Objekt and Bytes it builds
// expected records field by field, using the same writer as the code under test.
QByteArray Text(const QString& s)
{
    return Written([&](TQivWriteReader& w) { w.WriteString(s); });
}

// The object with its own class header, as it stands inside another object's record. Saved, by
// contrast, gives a record without the class number.
QByteArray Objekt(TQivPersistent& o)
{
    return Written([&](TQivWriteReader& w) { w.WriteObject(&o); });
}

QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray b;
    // Values are cut to one byte, so callers keep to 0 to 255.
    for (int x : bytes)
        b += char(x);
    return b;
}

// A project stream of an older version, field by field as its gates say;
// every object field is an empty container.
struct AlterStrom {
    // The gates in bytes() compare with this number: `v > 24` means that the field exists from
    // version 25 on. Fields may not be reordered, since the stream has no names and a reader finds
    // each one by its position.
    quint8 v = 45;
    // Left empty, bytes() writes empty strings in the right number.
    std::function<void(TQivWriteReader&)> texte; // fields 1 to 4 in the form of v
    QStringList abriss, neueindeckung;          // versions 6 and 7
    quint8 schneideModus = 0;
    // The raw block is written without a length, so its size has to be the one that version v
    // expects. Without a value just a false is written.
    std::optional<QByteArray> windsog;          // the bytes of field 37
    // The count alone is written and no entries follow it. Any value above 0 therefore promises
    // more than the stream holds, which CountsBeyondTheBytesLeftAreRefusedAtOnce uses.
    qint32 rinnenAnzahl = 0;

    QByteArray bytes() const
    {
        return Written([&](TQivWriteReader& w) {
            // One empty object stands in for the containers. It can be written many times, as
            // writing leaves it unchanged.
            TCADBase leer;
            auto obj = [&] { w.WriteObject(&leer); };
            auto leereTabelle = [&] { w.WriteInteger(0); };
            // The object header: the class number, the byte 20, the integer 3 and three version
            // bytes. The first two versions are fixed at 0 and 6, the third is the project's own.
            w.WriteInteger(qint32(TProjekt::StaticClass.ClassNumUpper()));
            w.WriteByte(20);
            w.WriteInteger(3);
            w.WriteBuffer("\x00\x06", 2);
            w.WriteByte(v);
            w.WriteInteger(0); // buildings
            w.WriteInteger(0); // attached data
            w.WriteByte(quint8(cfAufmassAusgabe | cfSichtbar));
            if (v >= 1) {
                // Versions 1 to 13 and those from 28 on have four texts here, versions 14 to 27
                // have six. A `texte` of the caller must write just as many, or the fields behind
                // it are read from the wrong place.
                if (texte)
                    texte(w);
                else
                    for (int i = 0; i < (v >= 28 ? 4 : v >= 14 ? 6 : 4); ++i)
                        w.WriteString(QString());
            }
            if (v > 2) obj();
            if (v > 3) w.WriteByte(schneideModus);
            // This 7 comes back as Zusatzzahl in Version7LayersComeFromNameLists; it is not the
            // version.
            if (v > 4) w.WriteInteger(7);
            // Two lists of names, each with its count in front. From version 8 on two objects take
            // their place, further down behind the table.
            if (v == 6 || v == 7)
                for (const QStringList* liste : {&abriss, &neueindeckung}) {
                    w.WriteInteger(qint32(liste->size()));
                    for (const QString& s : *liste)
                        w.WriteString(s);
                }
            if (v > 6) leereTabelle();
            if (v > 7) { obj(); obj(); }
            // These three fields get a vub container instead of the plain one. The temporary lives
            // until the end of the statement, so its pointer stays valid during the write.
            if (v > 8) w.WriteObject(NewVubContainer().get());
            if (v > 9) w.WriteObject(NewVubContainer().get());
            if (v > 10) w.WriteObject(NewVubContainer().get());
            if (v > 11) {
                for (int i = 0; i < 3; ++i) w.WriteInteger(i + 1);
                for (int i = 0; i < 3; ++i) w.WriteDouble(0.5);
                for (int i = 0; i < 3; ++i) w.WriteBoolean(false);
                w.WritePackedString(QStringLiteral("Baustelle"));
            }
            if (v > 12) obj();
            if (v > 14) leereTabelle();
            if (v > 15) w.WriteBoolean(false);
            if (v > 16) obj();
            if (v > 17) w.WriteBoolean(true);
            if (v > 18) w.WriteString(QStringLiteral("P-1"));
            if (v > 19) obj();
            if (v > 20) w.WriteString(QStringLiteral("Kupfer"));
            if (v > 21) w.WriteBoolean(true);
            if (v > 22) obj();
            // Massenermittlungsart from version 24 on and Entwaesserungsplanung from 25 on. Their
            // values differ, so a reader that mixes them up is noticed.
            if (v > 23) w.WriteByte(1);
            if (v > 24) w.WriteByte(2);
            if (v > 25) obj();
            if (v > 26) w.WriteByte(1);
            if (v > 28) w.WriteDouble(40000.0);
            if (v > 29) for (int i = 0; i < 10; ++i) w.WriteInteger(i);
            if (v > 30) w.WriteBoolean(false);
            if (v > 31) {
                // The flag alone tells the reader whether the block follows.
                w.WriteBoolean(windsog.has_value());
                if (windsog)
                    w.WriteBuffer(windsog->constData(), windsog->size());
            }
            if (v > 36) for (int i = 0; i < 20; ++i) w.WriteString(QString());
            if (v > 37) for (int i = 0; i < 2; ++i) w.WriteString(QString());
            if (v > 38) w.WriteString(QString());
            if (v > 39) {
                w.WriteString(QString());
                w.WriteString(QString());
                // This field needs a real history list, unlike the containers before it;
                // HistoryMustBeAHistoryList puts another class here and expects the read to fail.
                THistoryList h;
                w.WriteObject(&h);
                w.WriteString(QString());
                w.WriteString(QString());
            }
            if (v > 40) for (int i = 0; i < 11; ++i) w.WriteString(QString());
            if (v > 41) w.WriteString(QString());
            if (v > 42) w.WriteString(QString());
            if (v > 43) {
                for (int i = 0; i < 11; ++i) w.WriteDouble(0.0);
                w.WriteInteger(0);
            }
            if (v > 44) {
                // Active, nominal size 400, the integer 1 and the count of gutter entries. 400
                // differs from the 333 of a new project, so a test can tell a value that was read
                // from a default.
                w.WriteBoolean(true);
                w.WriteInteger(400);
                w.WriteInteger(1);
                w.WriteInteger(rinnenAnzahl);
            }
        });
    }
};

// A project with something in every kind of field.
std::unique_ptr<TProjekt> VollesProjekt()
{
    // The project is not made current here. The caller does that and has to clear the global again
    // before the project ends.
    auto p = std::make_unique<TProjekt>();
    auto* dach = new TDach();
    dach->Add(MakeFlaeche({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 3));
    p->Add(dach);
    p->Name = QStringLiteral("Haus Müller");
    p->Bauherr = QStringLiteral("Erika Müller\r\nHauptstraße 1");
    p->KundeOrt = QStringLiteral("Köln");
    p->ArchitektName2 = QStringLiteral("Büro");
    p->LieferungVorname = QStringLiteral("Max");
    p->Ansichten->Add(new TProjektAnsicht(paStandard));
    auto* schicht = new TVubSchicht();
    schicht->Name = QStringLiteral("Ziegel");
    schicht->Bezeichnung = QStringLiteral("Ziegeldeckung");
    p->NeueindeckungSchichten->Add(schicht);
    auto gruppe = NewVubContainer();
    auto* position = new TVubPosition();
    position->Menge = 12.5;
    gruppe->Add(position);
    // release() hands the group to the project; the smart pointer may not keep it, or it would be
    // deleted twice.
    p->Positionsgruppen->Add(gruppe.release());
    p->GewaehlteVarianten.Add(QStringLiteral("pool|Dach"), {QStringLiteral("rot"), QStringLiteral("blau")});
    p->Schluesselwerte.Add(QStringLiteral("k"), {QStringLiteral("1")});
    auto* massen = p->GetManuelleMassen();
    auto* masse = new TManuelleMasse(QUuid::createUuid());
    masse->SetMenge(4.25);
    massen->Add(masse);
    p->Historie->Add(new THistoryItem(QStringLiteral("Angebot"), QStringLiteral("erstellt")));
    // The stream holds the wind options only when this byte is set. Left at 0, it would store a
    // single 0 and the place name below would be lost.
    p->Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 1);
    p->Windsogoptionen.Setze(TWindsogoptionen::wsoOrt, QStringLiteral("Bonn"));
    p->Regenspende5_5 = 300.5;
    p->Gelaendekategorie = 3;
    // The two entries differ in every member, so swapped entries or a member read from the wrong
    // entry show up.
    p->Rinnendimensionierung = {{QStringLiteral("T1"), 333, 1, 12.5, 2, 40.0, 55.5, true},
                                {QStringLiteral("T2"), 400, 0, 3.0, 0, 1.0, 2.0, false}};
    // The last of the ten numbers: a loop that stops one too early would lose it.
    p->Zusatzzahlen[9] = 99;
    p->XMLAnhang2 = QStringLiteral("<Weto/>");
    return p;
}

} // namespace

TEST_F(ProjektStream, NewProjectRecordIsTheFieldTable)
{
    TProjekt p;
    AktuellesProjekt = &p;
    // Without the class number, unlike a record inside another object. That is why the expected
    // bytes start with the versions' header.
    const QByteArray gespeichert = Saved(p);

    // Behind the three versions come the counts of buildings and attached data, both 0, and the
    // flags in one byte.
    QByteArray e = Header({0, 6, 45}) + Int32(0) + Int32(0) + char(p.Flags);
    e += Text(p.Name) + Text(p.Bauherr) + Text(p.Briefanrede) + Text(p.Infotext);
    // The 0 byte is the merge mode; the two integers are Zusatzzahl and the count of an empty
    // table.
    e += Objekt(*p.Hilfspunkte) + Bytes({0}) + Int32(0) + Int32(0);
    e += Objekt(*p.AbrissSchichten) + Objekt(*p.NeueindeckungSchichten);
    e += Objekt(*p.Positionsgruppen) + Objekt(*p.Leistungsauswahl) + Objekt(*p.AllgemeinePositionen);
    // Three integers, three doubles and three switches. All the switches are on in a new project.
    e += Int32(0) + Int32(0) + Int32(0) + Double(0) + Double(0) + Double(0) + Bytes({1, 1, 1});
    e += Int32(1) + Text(QString()); // the packed form of the site address
    e += Objekt(*p.Rinnenpunkte) + Int32(0) + Bytes({p.Regeldachneigung ? 1 : 0}) + Objekt(*p.Hilfslinien);
    e += Bytes({0}) + Text(QString()) + Objekt(*p.Nummerierungslisten);
    e += Text(QStringLiteral("Titanzink")) + Bytes({0}) + Objekt(*p.ManuelleKantentypen);
    e += Bytes({p.Massenermittlungsart, p.Entwaesserungsplanung}) + Objekt(*p.Ansichten) + Bytes({0});
    // The default is stored as a count of days and lies 30 days after the fixed date: from the 1st
    // on, that is the 31st of the same month, which the test of version 25 reads back.
    e += Double(DatumAlsTage(QDate(2026, 3, 1)) + 30.0);
    for (int i = 0; i < 10; ++i)
        e += Int32(0);
    e += Bytes({0, 0}); // no manual quantities, wind options not set
    // The 25 empty texts come from four steps of the format: 20 from version 37 on, two more from
    // 38, one from 39 and two from 40, the last pair standing directly before the history.
    for (int i = 0; i < 20 + 2 + 1 + 2; ++i)
        e += Text(QString());
    e += Objekt(*p.Historie) + Text(QString()) + Text(QString());
    // Eleven texts from version 41 on, then one each from 42 and 43.
    for (int i = 0; i < 11 + 2; ++i)
        e += Text(QString());
    for (int i = 0; i < 11; ++i)
        e += Double(0);
    // The first integer closes the block of the eleven doubles. Then the block of version 45
    // follows: not active, size 333, the integer 0 and one gutter entry.
    e += Int32(0) + Bytes({0}) + Int32(333) + Int32(0) + Int32(1);
    // The entry a new project starts with. Its eight members are written in the order in which
    // VollesProjekt fills them: text, two integers, a double, an integer, two doubles and a
    // switch.
    e += Text(QString()) + Int32(0) + Int32(0) + Double(0) + Int32(0) + Double(0) + Double(0) + Bytes({0});
    // Compared as hex digits, so a failure prints readable bytes and shows where the records part.
    EXPECT_EQ(gespeichert.toHex(), e.toHex());
}

TEST_F(ProjektStream, FullProjectRoundTripsByteForByteWithAndWithoutAliases)
{
    // The two passes cover both versions of the record: without an alias it stays at 45, with one
    // it becomes 46.
    for (const bool mitAlias : {false, true}) {
        SCOPED_TRACE(mitAlias);
        auto p = VollesProjekt();
        AktuellesProjekt = p.get();
        if (mitAlias)
            p->GetDachortAliase()->SetAlias(GetDachortKey({htDachkanten, ktTraufe}), QStringLiteral("Rinnenkante"),
                                            QStringLiteral("Rinnenkanten"));
        const QByteArray erste = SchreibeProjekt(*p);
        // Asked after the write. The version depends on the content and not just on the class, so
        // that projects without aliases keep the older form.
        EXPECT_EQ(p->GetClassVersion(TProjekt::StaticClass), mitAlias ? 46 : 45);

        // Pool objects store their modified bit, which a read clears: from the
        // second write on the bytes stay the same.
        auto gelesen = LeseProjekt(erste);
        // A successful read also makes the new project the current one. Callers that want to keep
        // the old one have to set the global back.
        EXPECT_EQ(AktuellesProjekt, gelesen.get());
        const QByteArray zweite = SchreibeProjekt(*gelesen);
        // The first and the second write may differ in the modified bits but not in length. The
        // exact comparison is left to the third write.
        EXPECT_EQ(zweite.size(), erste.size());
        auto nochmals = LeseProjekt(zweite);
        EXPECT_EQ(SchreibeProjekt(*nochmals).toHex(), zweite.toHex());
        // The read of `nochmals` moved the global; the checks below look at `gelesen`.
        AktuellesProjekt = gelesen.get();

        EXPECT_EQ(gelesen->Name, p->Name);
        EXPECT_EQ(gelesen->Bauherr, p->Bauherr);
        EXPECT_EQ(gelesen->Count(), 1);
        // The view added in VollesProjekt joins those a new project has, six in all.
        EXPECT_EQ(gelesen->Ansichten->Count(), 6);
        EXPECT_EQ(gelesen->Rinnendimensionierung, p->Rinnendimensionierung);
        EXPECT_EQ(gelesen->GewaehlteVarianten, p->GewaehlteVarianten);
        EXPECT_EQ(gelesen->Windsogoptionen, p->Windsogoptionen);
        ASSERT_NE(gelesen->ManuelleMassen, nullptr);
        EXPECT_EQ(gelesen->ManuelleMassen->Count(), 1);
        ASSERT_EQ(gelesen->Historie->Count(), 1);
        EXPECT_EQ(gelesen->Historie->GetItem(0)->Text, QStringLiteral("erstellt"));
        EXPECT_EQ(gelesen->Zusatzzahlen[9], 99);
        EXPECT_EQ(gelesen->GetDachortAliase()->Count(), mitAlias ? 1 : 0);
        // Cleared before the projects of this pass are destroyed at its end.
        AktuellesProjekt = nullptr;
    }
}

// One save and one open give back every field as it was set: the test sets
// each to a value other than its default, so a field the first save drops
// or misplaces shows here.
TEST_F(ProjektStream, EveryFieldReadsBackAfterOneSaveAndOpen)
{
    using Text = QString TProjekt::*;
    // Members are listed by pointer, so the same table serves for setting and for comparing, and
    // the name goes into the message. A new text member of the project is covered only once it is
    // entered here; the same holds for the tables of the other types.
    const std::pair<const char*, Text> texte[] = {
        {"Name", &TProjekt::Name},
        {"Bauherr", &TProjekt::Bauherr},
        {"Briefanrede", &TProjekt::Briefanrede},
        {"Infotext", &TProjekt::Infotext},
        {"Baustellenanschrift", &TProjekt::Baustellenanschrift},
        {"Projektnummer", &TProjekt::Projektnummer},
        {"Eindeckrahmenmaterial", &TProjekt::Eindeckrahmenmaterial},
        {"KundeAnrede", &TProjekt::KundeAnrede},
        {"KundeTitel", &TProjekt::KundeTitel},
        {"KundeVorname", &TProjekt::KundeVorname},
        {"KundeName1", &TProjekt::KundeName1},
        {"KundeName2", &TProjekt::KundeName2},
        {"KundeName3", &TProjekt::KundeName3},
        {"KundeStrasse", &TProjekt::KundeStrasse},
        {"KundeLKZ", &TProjekt::KundeLKZ},
        {"KundePLZ", &TProjekt::KundePLZ},
        {"KundeOrt", &TProjekt::KundeOrt},
        {"KundeOrtsteil", &TProjekt::KundeOrtsteil},
        {"LieferungAnrede", &TProjekt::LieferungAnrede},
        {"LieferungTitel", &TProjekt::LieferungTitel},
        {"LieferungVorname", &TProjekt::LieferungVorname},
        {"LieferungName1", &TProjekt::LieferungName1},
        {"LieferungName2", &TProjekt::LieferungName2},
        {"LieferungName3", &TProjekt::LieferungName3},
        {"LieferungStrasse", &TProjekt::LieferungStrasse},
        {"LieferungLKZ", &TProjekt::LieferungLKZ},
        {"LieferungPLZ", &TProjekt::LieferungPLZ},
        {"LieferungOrt", &TProjekt::LieferungOrt},
        {"LieferungOrtsteil", &TProjekt::LieferungOrtsteil},
        {"ArchitektAnrede", &TProjekt::ArchitektAnrede},
        {"ArchitektTitel", &TProjekt::ArchitektTitel},
        {"ArchitektVorname", &TProjekt::ArchitektVorname},
        {"ArchitektName1", &TProjekt::ArchitektName1},
        {"ArchitektName2", &TProjekt::ArchitektName2},
        {"ArchitektName3", &TProjekt::ArchitektName3},
        {"ArchitektStrasse", &TProjekt::ArchitektStrasse},
        {"ArchitektLKZ", &TProjekt::ArchitektLKZ},
        {"ArchitektPLZ", &TProjekt::ArchitektPLZ},
        {"ArchitektOrt", &TProjekt::ArchitektOrt},
        {"ArchitektOrtsteil", &TProjekt::ArchitektOrtsteil},
        {"Betreff", &TProjekt::Betreff},
        {"Vorgangsart", &TProjekt::Vorgangsart},
        {"Belegart", &TProjekt::Belegart},
        {"Erfassungsdatum", &TProjekt::Erfassungsdatum},
        {"Auftragswert", &TProjekt::Auftragswert},
        {"XMLAnhang1", &TProjekt::XMLAnhang1},
        {"XMLAnhang2", &TProjekt::XMLAnhang2},
    };
    using Zahl = double TProjekt::*;
    const std::pair<const char*, Zahl> zahlen[] = {
        {"GebaeudeHoehe", &TProjekt::GebaeudeHoehe},
        {"Zusatzmass1", &TProjekt::Zusatzmass1},
        {"Zusatzmass2", &TProjekt::Zusatzmass2},
        {"GueltigBis", &TProjekt::GueltigBis},
        {"Regenspende5_5", &TProjekt::Regenspende5_5},
        {"Regenspende5_100", &TProjekt::Regenspende5_100},
        {"Abflussbeiwert", &TProjekt::Abflussbeiwert},
        {"Sicherheitsfaktor", &TProjekt::Sicherheitsfaktor},
        {"Ueberflutungshoehe", &TProjekt::Ueberflutungshoehe},
        {"PlattenLaenge", &TProjekt::PlattenLaenge},
        {"PlattenBreite", &TProjekt::PlattenBreite},
        {"PlattenGefaelle", &TProjekt::PlattenGefaelle},
        {"PlattenLambda", &TProjekt::PlattenLambda},
        {"BefestigerFd", &TProjekt::BefestigerFd},
        {"BefestigerChi", &TProjekt::BefestigerChi},
    };
    using Ganz = qint32 TProjekt::*;
    const std::pair<const char*, Ganz> ganze[] = {
        {"Zusatzzahl", &TProjekt::Zusatzzahl},
        {"Windlastzone", &TProjekt::Windlastzone},
        {"Schneelastzone", &TProjekt::Schneelastzone},
        {"HoeheUeberNN", &TProjekt::HoeheUeberNN},
        {"Gelaendekategorie", &TProjekt::Gelaendekategorie},
        {"Nennmass", &TProjekt::Nennmass},
        {"halbrund", &TProjekt::halbrund},
    };
    using Byte = quint8 TProjekt::*;
    // Unlike the texts and numbers, these are set one by one further down, since a running number
    // would not fit their small values.
    const std::pair<const char*, Byte> bytes[] = {
        {"Massenermittlungsart", &TProjekt::Massenermittlungsart},
        {"Entwaesserungsplanung", &TProjekt::Entwaesserungsplanung},
        {"Fensterplaner", &TProjekt::Fensterplaner},
        {"SchneideModus", &TProjekt::SchneideModus},
    };
    using Schalter = bool TProjekt::*;
    const std::pair<const char*, Schalter> schalter[] = {
        {"GebaeudeHoeheAutomatisch", &TProjekt::GebaeudeHoeheAutomatisch},
        {"Zusatzschalter1", &TProjekt::Zusatzschalter1},
        {"Zusatzschalter2", &TProjekt::Zusatzschalter2},
        {"Regeldachneigung", &TProjekt::Regeldachneigung},
        {"IsNeubau", &TProjekt::IsNeubau},
        {"Aktiv", &TProjekt::Aktiv},
    };

    // Stays untouched as the measure of the defaults. Without it the test could not tell a field
    // that was read from one that merely kept its default.
    TProjekt neu;
    AktuellesProjekt = &neu;
    // Built while `neu` is current; from here on the global points at `p`, so that filling it
    // works on the right project.
    auto p = std::make_unique<TProjekt>();
    AktuellesProjekt = p.get();
    // Runs on through the three loops, so no two fields share a value and swapped fields are
    // found. The 47 texts take 1 to 47, so GebaeudeHoehe gets 1000.25 + 48 = 1048.25. After 15
    // doubles Zusatzzahl gets 100 + 63 = 163.
    int n = 0;
    for (const auto& [name, feld] : texte)
        p.get()->*feld = QStringLiteral("Wert %1 für %2").arg(++n).arg(QString::fromUtf8(name));
    for (const auto& [name, feld] : zahlen)
        p.get()->*feld = 1000.25 + ++n;
    for (const auto& [name, feld] : ganze)
        p.get()->*feld = 100 + ++n;
    p->Massenermittlungsart = 1;
    p->Entwaesserungsplanung = 2;
    p->Fensterplaner = 2;
    p->SchneideModus = 1; // merge mode: the open does not intersect
    // A switch has just two values, so the opposite of the default is the one that proves it was
    // stored.
    for (const auto& [name, feld] : schalter)
        p.get()->*feld = !(neu.*feld);
    // Gives 3, 14 and so on up to 102, so a shifted index shows as a wrong number.
    for (size_t i = 0; i < p->Zusatzzahlen.size(); ++i)
        p->Zusatzzahlen[i] = qint32(i * 11 + 3);
    p->GewaehlteVarianten.Add(QStringLiteral("pool|Dach"), {QStringLiteral("rot"), QStringLiteral("blau")});
    p->Schluesselwerte.Add(QStringLiteral("Dachform"), {QStringLiteral("Walm")});
    p->Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 1);
    p->Windsogoptionen.Setze(TWindsogoptionen::wsoOrt, QStringLiteral("Bonn"));
    p->Windsogoptionen.SetDouble(TWindsogoptionen::wsoKlammerkraft, 0.75);
    p->Rinnendimensionierung = {{QStringLiteral("T1"), 400, 1, 12.5, 2, 40.0, 55.5, true}};
    auto* masse = new TManuelleMasse(QUuid::createUuid());
    masse->SetMenge(4.25);
    // Taken through the getter and not through the field, because a new project stores just a 0
    // for its manual quantities.
    p->GetManuelleMassen()->Add(masse);
    p->Historie->Add(new THistoryItem(QStringLiteral("Angebot"), QStringLiteral("erstellt")));
    p->Hilfspunkte->Add(new THilfsPunkt(1.5, 2, 3));
    p->Hilfslinien->Add(new THilfslinie({0, 0, 0}, {4, 0, 1}));
    p->Rinnenpunkte->Add(new TRinnenPunkt(RPunkt{1, 2, 3}, epAblauf));
    // Both lists get a layer, as a reader that fills one of them twice would leave the other
    // empty.
    for (TCADBase* schichten : {p->AbrissSchichten.get(), p->NeueindeckungSchichten.get()}) {
        auto* schicht = new TVubSchicht();
        schicht->Name = QStringLiteral("Ziegel");
        schichten->Add(schicht);
    }
    p->AllgemeinePositionen->Add(new TVubPosition());
    p->Ansichten->Add(new TProjektAnsicht(paStandard));
    // An alias raises the record to version 46, so this one trip also covers the table at its end.
    p->GetDachortAliase()->SetAlias(GetDachortKey({htDachkanten, ktTraufe}), QStringLiteral("Rinnenkante"),
                                    QStringLiteral("Rinnenkanten"));
    // Counted and not assumed to be one, since the project may have views before the test adds its
    // own.
    const int ansichten = p->Ansichten->Count();

    auto g = LeseProjekt(SchreibeProjekt(*p));
    ASSERT_TRUE(g);
    AktuellesProjekt = g.get();
    // Generic, because each table holds member pointers of another type. It compares three
    // projects: the defaults, the one written and the one read.
    const auto vergleiche = [&](const auto& felder) {
        for (const auto& [name, feld] : felder) {
            // Guards the test itself: a field set to its default would pass the next check even if
            // the stream left it out.
            EXPECT_NE(p.get()->*feld, neu.*feld) << name << " is set to its default";
            EXPECT_EQ(g.get()->*feld, p.get()->*feld) << name;
        }
    };
    vergleiche(texte);
    vergleiche(zahlen);
    vergleiche(ganze);
    vergleiche(bytes);
    vergleiche(schalter);
    EXPECT_EQ(g->Zusatzzahlen, p->Zusatzzahlen);
    EXPECT_EQ(g->GewaehlteVarianten, p->GewaehlteVarianten);
    EXPECT_EQ(g->Schluesselwerte, p->Schluesselwerte);
    EXPECT_EQ(g->Windsogoptionen, p->Windsogoptionen);
    EXPECT_EQ(g->Rinnendimensionierung, p->Rinnendimensionierung);
    // The pointer is followed below, so the test has to stop here if the quantities were not read.
    ASSERT_TRUE(g->ManuelleMassen);
    ASSERT_EQ(g->ManuelleMassen->Count(), 1);
    EXPECT_EQ(static_cast<TManuelleMasse*>(g->ManuelleMassen->Child(0))->Menge, 4.25);
    ASSERT_EQ(g->Historie->Count(), 1);
    EXPECT_EQ(g->Historie->GetItem(0)->Belegart, QStringLiteral("Angebot"));
    EXPECT_EQ(g->Hilfspunkte->Count(), 1);
    EXPECT_EQ(g->Hilfslinien->Count(), 1);
    ASSERT_EQ(g->Rinnenpunkte->Count(), 1);
    EXPECT_EQ(static_cast<TRinnenPunkt*>(g->Rinnenpunkte->Child(0))->Typ, epAblauf);
    EXPECT_EQ(g->AbrissSchichten->Count(), 1);
    EXPECT_EQ(g->NeueindeckungSchichten->Count(), 1);
    EXPECT_EQ(g->AllgemeinePositionen->Count(), 1);
    EXPECT_EQ(g->Ansichten->Count(), ansichten);
    ASSERT_EQ(g->GetDachortAliase()->Count(), 1);
    EXPECT_EQ(g->GetDachortAliase()->GetAlias(0), QStringLiteral("Rinnenkante"));
    // Cleared before `g` and `p` are destroyed at the end of the test.
    AktuellesProjekt = nullptr;
}

TEST_F(ProjektStream, AliasTableMakesVersion46AndEndsTheRecord)
{
    TProjekt p;
    AktuellesProjekt = &p;
    // Written before the alias exists, so this is the form of version 45 to compare with.
    const QByteArray ohne = Saved(p);
    p.GetDachortAliase()->SetAlias(GetDachortKey({htDachkanten, ktTraufe}), QStringLiteral("A"), QStringLiteral("As"));
    const QByteArray mit = Saved(p);
    // The table is a count followed by the key and two texts, singular and plural, for each alias.
    const QByteArray schluss = Int32(1) + Text(GetDachortKey({htDachkanten, ktTraufe})) + Text(QStringLiteral("A"))
                               + Text(QStringLiteral("As"));
    ASSERT_TRUE(mit.endsWith(schluss));
    QByteArray erwartet = ohne + schluss;
    // Saved starts with one byte and a four-byte integer, at 0 to 4. The versions 0 and 6 follow
    // at 5 and 6, and the project's own at 7. Apart from it and the table at the end nothing may
    // differ.
    erwartet[7] = char(46); // the version byte of the project level
    EXPECT_EQ(mit.toHex(), erwartet.toHex());
}

TEST_F(ProjektStream, FixedWindowStaysOutOfTheStreamAndComesBackAlsoWhenTheWriterFails)
{
    TProjekt p;
    AktuellesProjekt = &p;
    p.Add(new TDach());
    // The bytes with the roof alone, which the project with a fixed window has to give again.
    const QByteArray ohneFenster = Saved(p);
    auto* fenster = new TDachFenster();
    fenster->SetFixiert(true);
    // Put in front of the roof, so that the write has to restore the window's index. Appending it
    // at the end would make it the last building, and the next checks would fail.
    p.Insert(0, fenster);
    auto* lose = new TDachFenster();
    p.Add(lose);

    const QByteArray mitFenster = Saved(p);
    EXPECT_EQ(p.IndexOf(fenster), 0);
    EXPECT_EQ(p.IndexOf(lose), 2);
    // The loose window is streamed, the fixed one is not.
    p.Extract(lose);
    // With the loose window out, just the fixed one is left beside the roof, and the bytes may not
    // show it.
    EXPECT_EQ(Saved(p).toHex(), ohneFenster.toHex());
    // Extract takes the window out of the project without deleting it, so the test has to do that.
    delete lose;
    EXPECT_NE(mitFenster.size(), ohneFenster.size());

    // A missing object field fails the write after the buildings.
    auto hilfslinien = std::move(p.Hilfslinien);
    // Moving the member away leaves a null pointer, and the write throws when it reaches it. By
    // then the buildings are written, with the fixed window already taken out.
    EXPECT_THROW(Saved(p), EWriteError);
    // The window has to be back in its place although the write was left by an exception.
    EXPECT_EQ(p.IndexOf(fenster), 0);
    p.Hilfslinien = std::move(hilfslinien);
}

TEST_F(ProjektStream, OverlappingBuildingsAreIntersectedWhenReadExceptInMergeMode)
{
    // Two gable-roofed boxes of 10 x 8 m, the second moved into the first.
    auto kiste = [](TProjekt& p, double x, double y) {
        // Held by a smart pointer while the roof is calculated and moved; release() then passes it
        // to the project.
        auto dach = std::make_unique<TSattelDach>();
        Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
        TStandardDachKalkRec e;
        dach->KalkDach(e, z.refs);
        dach->Verschieben(x, y, 0);
        dach->SaveOriginalFlaechen();
        p.Add(dach.release());
    };
    for (const quint8 modus : {quint8(0), quint8(1)}) {
        SCOPED_TRACE(int(modus));
        TProjekt p;
        AktuellesProjekt = &p;
        kiste(p, 0, 0);
        // Both shifts are smaller than the 8 m of the shorter side, so the boxes overlap whichever
        // way they lie.
        kiste(p, 6, 3);
        p.SchneideModus = modus;
        // Writing does not intersect: `p` keeps its areas and can be compared with the project
        // read.
        const QByteArray bytes = SchreibeProjekt(p);
        auto gelesen = LeseProjekt(bytes);
        EXPECT_EQ(gelesen->SchneideModus, modus);
        EXPECT_EQ(gelesen->Count(), 2);
        // Intersected, the areas of the two boxes have other corners than written.
        auto ecken = [](TProjekt& projekt) {
            std::vector<int> n;
            for (int b = 0; b < projekt.Count(); ++b)
                for (int f = 0; f < projekt.Child(b)->Count(); ++f)
                    n.push_back(projekt.Child(b)->Child(f)->Count());
            return n;
        };
        // One check for both modes: in mode 0 the counts must differ, in mode 1 they must be
        // equal.
        EXPECT_EQ(ecken(*gelesen) != ecken(p), modus == 0);
        // The global points at `gelesen`, which ends with this pass.
        AktuellesProjekt = nullptr;
    }
}

TEST_F(ProjektStream, OldVersionsGetTheirDefaultsAndConversions)
{
    {
        AlterStrom s;
        // The last version without the views, the window planner, the date, the client's single
        // fields and the gutter block. What those hold after the read has to come from the
        // reader's defaults.
        s.v = 25;
        auto p = LeseProjekt(s.bytes());
        // A missing list of views stays empty and is not filled with those of a new project.
        EXPECT_EQ(p->Ansichten->Count(), 0);
        EXPECT_EQ(p->Entwaesserungsplanung, 2);
        EXPECT_EQ(p->Fensterplaner, 0);
        EXPECT_EQ(TageAlsDatum(p->GueltigBis), QDate(2026, 3, 31));
        EXPECT_EQ(p->Eindeckrahmenmaterial, QStringLiteral("Kupfer"));
        // The version 45 block is missing, so the project gets the same single entry and the same
        // size 333 as a new one.
        EXPECT_EQ(p->Rinnendimensionierung.size(), 1u);
        EXPECT_EQ(p->Nennmass, 333);
        // The stream holds an empty container in this place, yet five lists come back: the reader
        // adds the missing ones.
        EXPECT_EQ(p->Nummerierungslisten->Count(), 5);
    }
    {
        AlterStrom s;
        s.v = 24;
        // Version 24 lacks this field, and the reader takes the global instead. 0 is chosen
        // because version 25 above reads a 2, so the two sources cannot be confused.
        EntwaesserungsplanungVorgabe = 0;
        auto p = LeseProjekt(s.bytes());
        EXPECT_EQ(p->Entwaesserungsplanung, 0);
        // This one is in the stream from version 24 on and is read, not defaulted.
        EXPECT_EQ(p->Massenermittlungsart, 1);
    }
    {
        AlterStrom s;
        s.v = 45;
        // An empty list that was stored stays empty. The default entry is added only where the
        // block is missing, as in version 25 above.
        s.rinnenAnzahl = 0;
        auto p = LeseProjekt(s.bytes());
        EXPECT_TRUE(p->Rinnendimensionierung.empty());
        EXPECT_TRUE(p->Aktiv);
        EXPECT_EQ(p->Nennmass, 400);
        EXPECT_EQ(p->Ansichten->Count(), 0);
        EXPECT_EQ(p->Projektnummer, QStringLiteral("P-1"));
        EXPECT_EQ(p->Baustellenanschrift, QStringLiteral("Baustelle"));
    }
    {
        AlterStrom s;
        // Behind the flags this stream has no fields at all, not even the name, so the whole
        // record has to come from defaults.
        s.v = 0;
        auto p = LeseProjekt(s.bytes());
        EXPECT_TRUE(p->Name.isEmpty());
        EXPECT_TRUE(p->Briefanrede.isEmpty());
        EXPECT_TRUE(p->GebaeudeHoeheAutomatisch);
        EXPECT_TRUE(p->Regeldachneigung);
        EXPECT_EQ(p->Eindeckrahmenmaterial, QStringLiteral("Titanzink"));
    }
}

TEST_F(ProjektStream, ClientTextsOfOldVersionsAreJoined)
{
    auto texte = [](std::vector<const char*> t) {
        // The inner function is called later, from within bytes(), so it holds the texts by value
        // and not by reference.
        return [t](TQivWriteReader& w) {
            for (const char* s : t)
                w.WriteString(QString::fromUtf8(s));
        };
    };
    // One case from each layout. Up to 13 the third text is dropped. From 14 to 27 the texts two
    // to four make up the client, with a line break after the first and nothing between the other
    // two, and the fifth is dropped: A, B, C give "A\r\nBC". From 28 on the third text is the
    // salutation.
    struct Fall {
        quint8 v;
        std::function<void(TQivWriteReader&)> texte;
        QString bauherr, briefanrede, infotext;
    } faelle[] = {
        {13, texte({"N", "A", "weg", "Info"}), QStringLiteral("A"), QString(), QStringLiteral("Info")},
        {20, texte({"N", "A", "B", "C", "weg", "Info"}), QStringLiteral("A\r\nBC"), QString(), QStringLiteral("Info")},
        {28, texte({"N", "A", "Anrede", "Info"}), QStringLiteral("A"), QStringLiteral("Anrede"), QStringLiteral("Info")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        AlterStrom s;
        s.v = f.v;
        s.texte = f.texte;
        auto p = LeseProjekt(s.bytes());
        EXPECT_EQ(p->Name, QStringLiteral("N"));
        EXPECT_EQ(p->Bauherr, f.bauherr);
        EXPECT_EQ(p->Briefanrede, f.briefanrede);
        EXPECT_EQ(p->Infotext, f.infotext);
    }
}

TEST_F(ProjektStream, Version7LayersComeFromNameLists)
{
    AlterStrom s;
    s.v = 7;
    // Two names against one in the other list, so mixed-up lists show in the counts already.
    s.abriss = {QStringLiteral("A"), QStringLiteral("B")};
    s.neueindeckung = {QStringLiteral("C")};
    auto p = LeseProjekt(s.bytes());
    ASSERT_EQ(p->AbrissSchichten->Count(), 2);
    ASSERT_EQ(p->NeueindeckungSchichten->Count(), 1);
    auto* b = dynamic_cast<TVubSchicht*>(p->AbrissSchichten->Items(1));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Name, QStringLiteral("B"));
    // Demolition layers all get one fixed description, while a layer of the new covering takes its
    // own name, as the check of `c` shows.
    EXPECT_EQ(b->Bezeichnung, QStringLiteral("Abriß"));
    auto* c = dynamic_cast<TVubSchicht*>(p->NeueindeckungSchichten->Items(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Name, QStringLiteral("C"));
    EXPECT_EQ(c->Bezeichnung, QStringLiteral("C"));
    // Zusatzzahl stands directly in front of the name lists, so this also shows that the lists
    // were read from the right place.
    EXPECT_EQ(p->Zusatzzahl, 7);
}

TEST_F(ProjektStream, WindOptionsOfOlderVersionsAreCompleted)
{
    using W = TWindsogoptionen;
    W quelle;
    // Without this byte the options would count as not set.
    quelle.SetByte(W::Gesetzt, 1);
    // One pair is written with a comma and the other with a point; both forms have to be
    // understood.
    quelle.Setze(W::wsoDeckbreiteMin, QStringLiteral("0,30"));
    quelle.Setze(W::wsoDeckbreiteMax, QStringLiteral("0,40"));
    quelle.Setze(W::wsoDecklaengeMin, QStringLiteral("0.2"));
    quelle.Setze(W::wsoDecklaengeMax, QStringLiteral("0.5"));
    // The switches and the reserved byte get the opposite of what the reader puts in for older
    // versions. A value merely passed through would fail the checks below.
    quelle.SetByte(W::wsoOnlySummarized, 1);
    quelle.SetByte(W::wsoHerleitung, 0);
    quelle.SetByte(W::wsoEinzelflaechenAufmass, 1);
    quelle.SetByte(W::Reserviert, 7);
    // Writes the first `laenge` bytes of the block. The length belongs to the version and grows
    // with it, so the two arguments have to be changed together.
    auto lese = [&](quint8 v, int laenge) {
        AlterStrom s;
        s.v = v;
        s.windsog = QByteArray(reinterpret_cast<const char*>(quelle.Daten.data()), laenge);
        return LeseProjekt(s.bytes())->Windsogoptionen;
    };
    const W v32 = lese(32, 1355);
    // The missing user values are the means of minimum and maximum: (0.30 + 0.40) / 2 and (0.2 +
    // 0.5) / 2 both give 0.35, written with a comma and three decimals.
    EXPECT_EQ(v32.Lies(W::wsoUserDeckbreite), QStringLiteral("0,350"));
    EXPECT_EQ(v32.Lies(W::wsoUserDecklaenge), QStringLiteral("0,350"));
    // The tile name starts with a zero byte, so it reads as empty.
    EXPECT_EQ(v32.Byte(W::wsoZiegelname.Offset), 0);
    EXPECT_FALSE(lese(33, 1658).Schalter(W::wsoOnlySummarized));
    EXPECT_TRUE(lese(34, 1659).Schalter(W::wsoHerleitung));
    const W v35 = lese(35, 1660);
    EXPECT_FALSE(v35.Schalter(W::wsoEinzelflaechenAufmass));
    EXPECT_EQ(v35.Byte(W::Reserviert), 0);
    // From version 36 on the block is complete and is taken as it stands, including the 7 in the
    // reserved byte that version 35 clears.
    EXPECT_EQ(lese(36, 1861), quelle);
    // Not set: the options of a new project.
    AlterStrom ohne;
    ohne.v = 36;
    EXPECT_EQ(LeseProjekt(ohne.bytes())->Windsogoptionen, W::Standard());
}

TEST_F(ProjektStream, DamagedStreamsFailAndLeaveThePreviousProjectCurrent)
{
    TProjekt vorher;
    AktuellesProjekt = &vorher;
    vorher.Name = QStringLiteral("bleibt");
    // The pointer alone would not show whether a failed read changed the old project, so its bytes
    // are kept for the end.
    const QByteArray vorherBytes = Saved(vorher);
    auto p = VollesProjekt();
    {
        // `p` is current just inside this block; afterwards the global points at `vorher` again.
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, p.get());
        p->GetDachortAliase()->SetAlias(GetDachortKey({htDachkanten, ktTraufe}), QStringLiteral("A"), QString());
    }
    // Wrapped in a function so that the change of the global ends with the write. The alias makes
    // this a record of version 46, with its table at the end.
    const QByteArray gut = [&] {
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, p.get());
        return SchreibeProjekt(*p);
    }();
    ASSERT_EQ(AktuellesProjekt, &vorher);

    // No shortened stream may pass as a whole one. The first 400 bytes, with the header and the
    // small fields, are cut at every length; after that a step of 37 keeps the run short.
    for (qsizetype n = 0; n < gut.size(); n += (n < 400 ? 1 : 37)) {
        EXPECT_THROW(LeseProjekt(gut.left(n)), Exception) << n;
        ASSERT_EQ(AktuellesProjekt, &vorher) << n;
    }
    for (qsizetype i = 0; i < gut.size(); i += 11) {
        QByteArray kaputt = gut;
        // The mask is not zero, so the byte really changes.
        kaputt[i] = char(kaputt[i] ^ 0xA5);
        try {
            // A changed byte may still give a readable project, for example within a text, so both
            // outcomes are allowed. After a success the global has to go back before `gelesen` is
            // destroyed at the end of this block.
            auto gelesen = LeseProjekt(kaputt);
            AktuellesProjekt = &vorher;
        } catch (const Exception&) {
            // On failure the reader itself must have left the old project current; the test does
            // not set it back here.
            ASSERT_EQ(AktuellesProjekt, &vorher) << i;
        }
    }
    EXPECT_EQ(Saved(vorher).toHex(), vorherBytes.toHex());
}

TEST_F(ProjektStream, CountsBeyondTheBytesLeftAreRefusedAtOnce)
{
    AlterStrom s;
    // No entries follow the count. The reader has to compare it with the bytes left before it
    // makes room for them.
    s.rinnenAnzahl = 2000000000;
    EXPECT_THROW(LeseProjekt(s.bytes()), EReadError);
    AlterStrom alias;
    alias.v = 46;
    // bytes() writes nothing of its own for version 46, so the appended integer lands where the
    // alias count is expected.
    QByteArray bytes = alias.bytes() + Int32(1000000000);
    EXPECT_THROW(LeseProjekt(bytes), EReadError);
}

TEST_F(ProjektStream, HistoryMustBeAHistoryList)
{
    THistoryItem eintrag(QStringLiteral("Rechnung"), QStringLiteral("Nr. 5"));
    const QByteArray bytes = Saved(eintrag);
    // The kind of document comes first, then the text, with nothing behind them.
    EXPECT_TRUE(bytes.endsWith(Text(QStringLiteral("Rechnung")) + Text(QStringLiteral("Nr. 5"))));
    THistoryItem gelesen;
    // LoadFrom gives the number of bytes read; equal sizes mean that nothing was left over.
    EXPECT_EQ(LoadFrom(gelesen, bytes), bytes.size());
    EXPECT_EQ(gelesen.Belegart, QStringLiteral("Rechnung"));

    // A history entry where the list belongs aborts the read.
    AlterStrom s;
    QByteArray strom = s.bytes();
    THistoryList liste;
    // An empty list gives the same bytes as the one inside the stream, so its place can be found
    // by searching for them.
    const QByteArray listenBytes = Objekt(liste);
    const qsizetype at = strom.lastIndexOf(listenBytes);
    // lastIndexOf gives -1 if the list is not found, and replacing there would test nothing.
    ASSERT_GT(at, 0);
    // The entry is a whole, well-formed object. The read must fail because of its class and not
    // because bytes are missing.
    strom.replace(at, listenBytes.size(), Objekt(eintrag));
    EXPECT_THROW(LeseProjekt(strom), EReadError);
}

TEST_F(ProjektStream, ManualEdgesGetTheirAreasFromNumberingListZeroByIndex)
{
    TProjekt p;
    AktuellesProjekt = &p;
    // List 0 holds the areas, and the edges in list 1 point into it.
    TCADBase* flaechen = p.GetNummerierungsliste(0);
    auto* a = new TManuelleDachflaeche();
    auto* b = new TManuelleDachflaeche();
    flaechen->Add(a);
    flaechen->Add(b);
    auto* kante = new TManuelleKante();
    // The second area is chosen, since index 0 could also come from a value never set. The other
    // side has no area.
    kante->Flaeche1 = b;
    kante->Flaeche2 = nullptr;
    p.GetNummerierungsliste(1)->Add(kante);
    const QByteArray bytes = SchreibeProjekt(p);

    auto gelesen = LeseProjekt(bytes);
    TCADBase* liste0 = gelesen->GetNummerierungsliste(0);
    ASSERT_EQ(liste0->Count(), 2);
    ASSERT_EQ(gelesen->GetNummerierungsliste(1)->Count(), 1);
    auto* k = dynamic_cast<TManuelleKante*>(gelesen->GetNummerierungsliste(1)->Child(0));
    ASSERT_NE(k, nullptr);
    // The edge must point at the area of the project just read and not at `b`, so a position is
    // stored and looked up again.
    EXPECT_EQ(k->Flaeche1, liste0->Child(1));
    // Keeps the check above from passing with two null pointers.
    EXPECT_NE(k->Flaeche1, nullptr);
    // No area has to stay no area and may not turn into the first one of the list.
    EXPECT_EQ(k->Flaeche2, nullptr);
    AktuellesProjekt = nullptr;
}
