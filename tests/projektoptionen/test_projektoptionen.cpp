// The project options dialog, its scope question and the main window's
// project options command.
#include "OptionenTestSupport.h"

#include "app/Projektnummern.h"
#include "app/projektoptionenunit.h"
#include "datapool/ui/SchichtenframeU.h"
#include "datapool/vubPool.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/ui/VirtualTrees.h"
#include "support/TestSupport.h"
#include "project/History.h"
#include "project/Projekt.h"
#include "project/Vorgangsinformation.h"
#include "foundation/HintDlgs.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "cad/cadtypes.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPosition.h"
#include "trade/Verwendung.h"
#include "trade/Verwendungshistorie.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

using namespace optionentest;

namespace {

// Runs the project options dialog from opening to closing and checks what reaches the project. The
// dialog works on the global current project, so a test creates or replaces that project before it
// constructs the dialog. Closing with mrOk writes the texts, while reject drops them but keeps the
// changes to variants and layers, which are not bound to OK. Questions get their reply from
// Answers and are collected in order, and hooks replace the modal loops. The record below feeds
// the tests of process data; it names an architect and a customer but no site.
const QByteArray Vorgang = R"(<?xml version="1.0" encoding="UTF-8"?>
<Vorgangsinformation Vorgangsnummer="V-778">
  <Adressen>
    <Adresse Zuordnung="Architekt"><Name1>Planbüro Kern</Name1><Ort>Kassel</Ort></Adresse>
    <Adresse Zuordnung="Kunde"><Anrede>Herr</Anrede><Name1>Müller</Name1><Strasse>Lindenweg 3</Strasse>
      <PLZ>34117</PLZ><Ort>Kassel</Ort></Adresse>
  </Adressen>
  <Vorgangsart>Angebot</Vorgangsart>
  <Belegart>AN</Belegart>
  <Historie><Beleg Belegart="Anfrage">01.02.2026</Beleg><Beleg Belegart="Angebot">05.02.2026</Beleg></Historie>
  <Erfassungsdatum>01.02.2026</Erfassungsdatum>
  <Auftragswert>12000</Auftragswert>
  <Betreff>Neueindeckung Wohnhaus</Betreff>
</Vorgangsinformation>)";

class Projektoptionen : public OptionenFixture {
protected:
    // Finds an address field by group and name: group 0 is the customer, 1 the site, 2 the
    // architect. An unknown name gives null, and since the callers use the result at once, the
    // name has to be one that AdressFeldName yields.
    QLineEdit* Feld(TProjektoptionen& d, int gruppe, const char* feld)
    {
        for (int f = 0; f < AdressFelderAnzahl; ++f)
            if (AdressFeldName(f) == QLatin1String(feld))
                return d.Adressfelder[size_t(gruppe)][size_t(f)];
        return nullptr;
    }
};

TEST_F(Projektoptionen, OpensWithTheProjectsValues)
{
    // The project needs its values before the dialog is constructed, because the constructor fills
    // the fields.
    TProjekt* p = NeuesProjekt();
    p->Name = "Haus Weber";
    p->Betreff = "Dach";
    p->KundeName1 = "Weber";
    p->ArchitektOrtsteil = "Nord";
    p->Baustellenanschrift = "Zeile 1\nZeile 2";
    TProjektoptionen d;
    EXPECT_EQ(d.windowTitle(), "Projektoptionen");
    EXPECT_EQ(d.Edit1->text(), "Haus Weber");
    EXPECT_EQ(d.edBetreff->text(), "Dach");
    EXPECT_EQ(Feld(d, 0, "Name1")->text(), "Weber");
    EXPECT_EQ(Feld(d, 2, "Ortsteil")->objectName(), "edArchitektOrtsteil");
    EXPECT_EQ(Feld(d, 2, "Ortsteil")->text(), "Nord");
    EXPECT_EQ(d.MBaustellenanschrift->toPlainText(), "Zeile 1\nZeile 2");
    // Without a number the field stays empty and merely announces one; the hint is a placeholder,
    // not a value that could be written back.
    EXPECT_EQ(d.Edit6->placeholderText(), "wird beim Speichern vergeben");
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    // The button leads back a page, and the dialog opens on the first one.
    EXPECT_FALSE(d.BitBtn6->isEnabled());

    // The promotion button: only while the field holds no project number.
    const std::pair<const char*, bool> faelle[] = {{"", true}, {"A-0001", true}, {"P-00003", false}, {"17", false}};
    for (const auto& [text, an] : faelle) {
        d.Edit6->setText(QString::fromUtf8(text));
        EXPECT_EQ(d.btnZumProjekt->isEnabled(), an) << text;
    }
}

TEST_F(Projektoptionen, PromotionPutsTheNumberIntoTheField)
{
    NeuesProjekt();
    TProjektoptionen d;
    d.Edit6->setText("A-0004");
    Answers({mrYes});
    d.btnZumProjektClick();
    // The request number is replaced in the field, and the button goes dark by the same rule as
    // for a typed project number.
    EXPECT_EQ(d.Edit6->text(), "P-00001");
    EXPECT_FALSE(d.btnZumProjekt->isEnabled());
}

TEST_F(Projektoptionen, ProcessWithoutSiteAddressCopiesTheCustomer)
{
    TProjekt* p = NeuesProjekt();
    // An old customer name, to show that the record overwrites what the project had.
    p->KundeName1 = "alt";
    TProjektoptionen d;
    // Two steps with nearly the same name: the free function parses the XML, the dialog's method
    // puts the result into fields and project.
    d.LeseVorgangsinformation(LeseVorgangsinformation(Vorgang));
    EXPECT_EQ(Feld(d, 1, "Name1")->text(), "Müller");
    EXPECT_EQ(Feld(d, 1, "Strasse")->text(), "Lindenweg 3");
    EXPECT_EQ(Feld(d, 0, "Anrede")->text(), "Herr");
    // An element the address lacks leaves its field empty.
    EXPECT_EQ(Feld(d, 0, "Titel")->text(), "");
    EXPECT_EQ(Feld(d, 2, "Name1")->text(), "Planbüro Kern");
    // Once the addresses come from a process record they can no longer be edited, and copying
    // customer to site is off as well.
    for (QGroupBox* g : d.Gruppen)
        EXPECT_FALSE(g->isEnabled()) << g->objectName().toStdString();
    EXPECT_FALSE(d.Button1->isEnabled());
    // Equal customer and site names: the town completes the name.
    EXPECT_EQ(d.Edit1->text(), "Müller / Kassel");
    EXPECT_EQ(d.Edit6->text(), "V-778");
    EXPECT_EQ(d.edBetreff->text(), "Neueindeckung Wohnhaus");
    // The postal code for the wind suction is that of the site, here the one copied from the
    // customer.
    EXPECT_EQ(p->Windsogoptionen.Lies(TWindsogoptionen::wsoPLZ), "34117");
    EXPECT_EQ(p->Vorgangsart, "Angebot");
    EXPECT_EQ(p->Belegart, "AN");
    EXPECT_EQ(p->Auftragswert, "12000");
    // The entries keep the order of the record, so "Angebot" comes second.
    ASSERT_EQ(p->Historie->Count(), 2);
    EXPECT_EQ(static_cast<THistoryItem*>(p->Historie->Items(1))->Belegart, "Angebot");
    EXPECT_FALSE(d.cbHistory->isHidden());
    ASSERT_EQ(d.HistoryTree->topLevelItemCount(), 2);
    EXPECT_EQ(d.HistoryTree->topLevelItem(0)->text(1), "01.02.2026");
}

TEST_F(Projektoptionen, ProcessNamesTheProjectOnlyWhileItIsNew)
{
    QByteArray mitLieferung = Vorgang;
    // Adds a site address with a name and a postal code that is far too long, but without a
    // street.
    mitLieferung.replace("<Adressen>", "<Adressen><Adresse Zuordnung=\"Lieferung\"><Name1>Schule Süd</Name1>"
                                       "<PLZ>34119123456789</PLZ></Adresse>");
    TProjekt* p = NeuesProjekt();
    {
        TProjektoptionen d;
        d.LeseVorgangsinformation(LeseVorgangsinformation(mitLieferung));
        // Customer and site have different names here, so both form the project name and the town
        // is not needed.
        EXPECT_EQ(d.Edit1->text(), "Müller / Schule Süd");
        // A site address of its own is taken as it is: the missing street is not filled up with
        // the customer's "Lindenweg 3".
        EXPECT_EQ(Feld(d, 1, "Strasse")->text(), "");
        // The postal code is cut to ten characters: 34119123456789 becomes 3411912345.
        EXPECT_EQ(p->Windsogoptionen.Lies(TWindsogoptionen::wsoPLZ), "3411912345");
    }
    // A project that already has a name is not new: the record changes neither its name nor fills
    // in the process number.
    p->Name = "Eigener Name";
    TProjektoptionen d;
    d.LeseVorgangsinformation(LeseVorgangsinformation(mitLieferung));
    EXPECT_EQ(d.Edit1->text(), "Eigener Name");
    EXPECT_EQ(d.Edit6->text(), "");
}

TEST_F(Projektoptionen, ProcessRecordErrors)
{
    // Broken XML and a foreign root element both throw. An empty record is valid, and its flags
    // tell that neither address nor history was found.
    EXPECT_THROW(LeseVorgangsinformation("<Vorgangsinformation><Adressen>"), Exception);
    EXPECT_THROW(LeseVorgangsinformation("<Anderes/>"), Exception);
    const TVorgangsinformation leer = LeseVorgangsinformation("<Vorgangsinformation/>");
    EXPECT_FALSE(leer.Adressen[0].Gefunden);
    EXPECT_FALSE(leer.HatHistorie);
    // Without a history in the record the project keeps its own.
    TProjekt* p = NeuesProjekt();
    p->Historie->Add(new THistoryItem);
    UebernimmVorgangsinformation(*p, leer);
    EXPECT_EQ(p->Historie->Count(), 1);
}

TEST_F(Projektoptionen, DuplicateNameAsksUnlessItIsTheProjectItself)
{
    TProjekt* p = NeuesProjekt();
    p->Name = "Alt";
    p->Projektnummer = "P-00003";
    // The service captures this variable by reference, so a later assignment changes what the next
    // search finds.
    QString antwort = "P-00007";
    VerwendungsDienste().FindGleichnamigesProjekt = [&](const QString&, const QString&) { return antwort; };
    {
        TProjektoptionen d;
        d.Edit1->setText("Haus Weber");
        // Starts away from the first page, so that the jump back to the name field's page can be
        // seen.
        d.PageControl1->setCurrentIndex(3);
        Answers({mrNo});
        d.done(mrOk);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], "Ein Projekt \"Haus Weber\" gibt es bereits (Nr. P-00007).\r\n"
                                "Trotzdem diesen Namen verwenden?");
        // After "No" the dialog is not closed: the result is still 0, nothing was written, and the
        // same dialog can be accepted again below.
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.PageControl1->currentIndex(), 0);
        EXPECT_EQ(p->Name, "Alt");
        Answers({mrYes});
        d.done(mrOk);
        EXPECT_EQ(p->Name, "Haus Weber");
    }
    // The found number is the project's own, compared without regard to blanks and letter case, so
    // the count of questions stays at 2.
    antwort = " p-00003";
    TProjektoptionen d;
    d.Edit1->setText("Haus Weber 2");
    d.done(mrOk);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(p->Name, "Haus Weber 2");
}

// The project's own record under the number it had before is no namesake:
// neither after its request became a project nor after a renumbering in the
// dialog; a record of another project of that name still is.
TEST_F(Projektoptionen, AProjectIsNotItsOwnNamesakeUnderItsEarlierNumber)
{
    // The history's own routines, which the fixture takes out.
    VerwendungInitialization();
    // Starts with an empty history, so that the only records are those this test causes.
    Verwendung().Projekte = TVerwendungJson::object();
    TProjekt* p = NeuesProjekt();
    p->Name = "Haus Berger";
    Answers({mrYes});
    EnsureAnfragenummer();
    ASSERT_EQ(p->Projektnummer, "A-0001");
    Answers({mrYes});
    EnsureProjektnummer();
    ASSERT_EQ(p->Projektnummer, "P-00001");
    // Drops the two questions about the numbers, so that a question about the name would stand
    // alone.
    questions.clear();
    {
        TProjektoptionen d;
        d.done(mrOk);
        EXPECT_EQ(questions, QStringList{}) << "after the request became a project";
    }
    {
        TProjektoptionen d;
        // The number changes from P-00001 to P-00002; the next dialog must still recognise the
        // record under the old number as this project.
        d.Edit6->setText("P-00002");
        d.done(mrOk);
    }
    {
        TProjektoptionen d;
        d.done(mrOk);
        EXPECT_EQ(questions, QStringList{}) << "after the number was changed in the dialog";
    }
    // A record that never belonged to this project. Its name differs in case and has a trailing
    // blank, yet it must count as the same name.
    SetVerwendungProjekt("haus berger ", QString(), "A-0009");
    TProjektoptionen d;
    Answers({mrYes});
    d.done(mrOk);
    EXPECT_EQ(questions, QStringList{"Ein Projekt \"Haus Berger\" gibt es bereits (Nr. A-0009).\r\n"
                                     "Trotzdem diesen Namen verwenden?"});
    // The history is global and would carry the records into later tests.
    Verwendung().Projekte = TVerwendungJson::object();
}

// The history outlives the session, the project's file too: saved as a
// request, made a project by the LV and left without saving, the project
// opened in the next session is still no namesake of itself; a new project
// of that name is.
TEST_F(Projektoptionen, ASavedProjectIsNoNamesakeOfItselfInTheNextSession)
{
    VerwendungInitialization();
    ResetVerwendung();
    const QString datei = Pfad("Musterhaus.cad");
    {
        auto form = NewForm();
        // The history is loaded once the window exists, in this session as in the next one below.
        LoadVerwendungCache();
        {
            TProjektoptionen d;
            d.Edit1->setText("Musterhaus");
            d.done(mrOk);
        }
        Answers({mrYes});
        // Writing the file asks for the request number first, so the file holds A-0001.
        ASSERT_TRUE(form->CadDateiSchreiben(datei));
        ASSERT_EQ(AktuellesProjekt->Projektnummer, "A-0001");
        Answers({mrYes});
        // P-00001 reaches the project in memory but not the file, which is not written again.
        EnsureProjektnummer();
        ASSERT_EQ(AktuellesProjekt->Projektnummer, "P-00001");
        // Quit without saving: the window writes the history as it goes.
    }
    // Plays the end of the program: history and declines in memory are dropped, and what the next
    // session knows has to come from the disk.
    ResetVerwendung();
    ResetNummernAbsagen();
    questions.clear();
    auto form = NewForm();
    LoadVerwendungCache();
    // The file name is preset, so that the open command finds its choice without a user.
    form->OpenDialog1.FileName = datei;
    form->ffnen1Click(nullptr);
    ASSERT_EQ(AktuellesProjekt->Name, "Musterhaus");
    // The file still has the request number, while the history has already seen P-00001 for the
    // same project.
    ASSERT_EQ(AktuellesProjekt->Projektnummer, "A-0001");
    {
        TProjektoptionen d;
        d.done(mrOk);
        EXPECT_EQ(questions, QStringList{}) << "the project opened from its file";
    }
    // The new project's options, as the command opens them.
    ProjektoptionenExecHook = [](TProjektoptionen& d) {
        d.Edit1->setText("Musterhaus");
        d.done(mrOk);
        return d.result();
    };
    // The command creates a project and opens its options, where the hook enters the name that is
    // already taken.
    form->NeuesProjektanlegen1Click(nullptr);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Ein Projekt \"Musterhaus\" gibt es bereits")) << questions[0].toStdString();
    // The window goes first, because it writes the history as it closes; the reset then clears
    // what is left in memory.
    form.reset();
    ResetVerwendung();
}

TEST_F(Projektoptionen, AcceptWritesTextsAndRaisesTheCounter)
{
    TProjekt* p = NeuesProjekt();
    p->ResetModified();
    // The counter starts below the typed number, so accepting P-42 has to raise it from 7 to 42.
    SetzeLetzteNummer(false, 7);
    TProjektoptionen d;
    Feld(d, 1, "Ort")->setText("Fulda");
    d.edBetreff->setText("Neu");
    d.Edit6->setText("P-42");
    d.MBaustellenanschrift->setPlainText("Am Hang 1");
    d.done(mrOk);
    EXPECT_EQ(p->LieferungOrt, "Fulda");
    EXPECT_EQ(p->Betreff, "Neu");
    EXPECT_EQ(p->Projektnummer, "P-42");
    EXPECT_EQ(p->Baustellenanschrift, "Am Hang 1");
    EXPECT_TRUE(p->IsModified());
    EXPECT_EQ(LetzteNummer(false), 42);

    // Unchanged texts leave the project unmodified.
    p->ResetModified();
    TProjektoptionen d2;
    d2.done(mrOk);
    EXPECT_FALSE(p->IsModified());
}

TEST_F(Projektoptionen, TitleBarCloseKeepsVariantEditsAndDropsTexts)
{
    TProjekt* p = NeuesProjekt();
    p->Name = "Alt";
    // A key consists of the source and the variant's name with a bar between them; a star as
    // source stands for all.
    p->GewaehlteVarianten.Add("*|Farbe", {"naturrot"});
    p->GewaehlteVarianten.Add("pools/Ziegel.pl2|Form", {"Biber", "Krempe"});
    TProjektoptionen d;
    ASSERT_EQ(d.Varianten->count(), 2);
    d.Varianten->setCurrentRow(0);
    // Removes the selected variant from the project at once, without waiting for the dialog to be
    // accepted.
    d.Button5Click();
    d.Edit1->setText("Neu");
    Feld(d, 0, "Name1")->setText("Neu");
    d.reject();
    EXPECT_EQ(p->Name, "Alt");
    EXPECT_EQ(p->KundeName1, "");
    ASSERT_EQ(p->GewaehlteVarianten.Count(), 1);
    EXPECT_EQ(p->GewaehlteVarianten.Eintraege[0].Schluessel, "pools/Ziegel.pl2|Form");
    // The removed variant marks the LV as changed although the dialog was cancelled.
    EXPECT_TRUE(p->LVGeaendert);
}

TEST_F(Projektoptionen, VariantNames)
{
    // The first bar separates source and name, so "Dicke|mm" keeps its second bar. Of a path only
    // the file name is shown, with either kind of slash. A key without a bar serves as both parts.
    const std::pair<const char*, const char*> faelle[] = {
        {"*|Farbe", "Farbe (allgemein)"},
        {"C:\\Daten\\Tegmora\\Ziegel.pl2|Farbe", "Farbe (Ziegel.pl2)"},
        {"Tegmora/Blech.pl2|Dicke|mm", "Dicke|mm (Blech.pl2)"},
        {"Ohne", "Ohne (Ohne)"},
    };
    for (const auto& [schluessel, name] : faelle)
        EXPECT_EQ(TProjektoptionen::VariantenName(QString::fromUtf8(schluessel)), QString::fromUtf8(name));
}

TEST_F(Projektoptionen, DeletingValuesAndVariants)
{
    TProjekt* p = NeuesProjekt();
    p->GewaehlteVarianten.Add("*|A", {"1"});
    p->GewaehlteVarianten.Add("*|B", {"x", "y", "z"});
    p->GewaehlteVarianten.Add("*|C", {"2"});
    TProjektoptionen d;
    // No row is selected at first, so deleting one entry is off, while deleting all needs only a
    // list that is not empty.
    EXPECT_FALSE(d.Button5->isEnabled());
    EXPECT_TRUE(d.Button6->isEnabled());

    QString prompt;
    // Stands in for the choice of a value. The expectations inside also guard the single value
    // below: if the hook were called for it, the list of values would not match.
    WertAuswahlHook = [&](const QString& caption, const QString& frage, const QStringList& werte, QString& wahl) {
        EXPECT_EQ(caption, "Wert löschen");
        EXPECT_EQ(werte, (QStringList{"x", "y", "z"}));
        prompt = frage;
        wahl = "y";
        return true;
    };
    d.Varianten->setCurrentRow(1);
    EXPECT_TRUE(d.Button7->isEnabled());
    d.Button7Click();
    EXPECT_EQ(prompt, "Welchen Wert der Variante \"*|B\" löschen?");
    // Only "y" goes; the other values keep their order.
    EXPECT_EQ(p->GewaehlteVarianten.Eintraege[1].Werte, (QStringList{"x", "z"}));

    // A single value: the whole entry goes.
    d.Varianten->setCurrentRow(2);
    d.Button7Click();
    ASSERT_EQ(p->GewaehlteVarianten.Count(), 2);
    EXPECT_EQ(d.Varianten->currentRow(), 1); // past the end: the last entry

    d.Varianten->setCurrentRow(0);
    d.Button5Click();
    EXPECT_EQ(d.Varianten->currentRow(), 0);
    // The following entry moves up into the selected row. The list shows the raw key here, not the
    // readable name.
    EXPECT_EQ(d.Varianten->item(0)->text(), "*|B");

    // Clears the list in one go, after which neither button has anything left to delete.
    d.Button6Click();
    EXPECT_EQ(p->GewaehlteVarianten.Count(), 0);
    EXPECT_FALSE(d.Button6->isEnabled());
    EXPECT_FALSE(d.Button5->isEnabled());
}

TEST_F(Projektoptionen, Navigation)
{
    NeuesProjekt();
    TProjektoptionen d;
    // The same button turns the page or accepts: on the first page it goes on to the second.
    d.BitBtn1Click();
    EXPECT_EQ(d.PageControl1->currentIndex(), 1);
    EXPECT_EQ(d.BitBtn1->text(), "Fertigstellen");
    EXPECT_TRUE(d.BitBtn6->isEnabled());
    d.PageControl1->setCurrentIndex(3);
    EXPECT_EQ(d.BitBtn1->text(), "Fertigstellen") << "one caption, whichever way the page was reached";
    d.BitBtn6Click();
    EXPECT_EQ(d.PageControl1->currentIndex(), 2);
    d.PageControl1->setCurrentIndex(0);
    EXPECT_EQ(d.BitBtn1->text(), "Weiter >>");
    EXPECT_FALSE(d.BitBtn6->isEnabled());
    // On a later page "Weiter" accepts.
    d.PageControl1->setCurrentIndex(2);
    d.BitBtn1Click();
    EXPECT_EQ(d.ModalResult(), mrOk);

    // A one-time request to open on the layer page: the constructor follows it and clears it, so
    // the next dialog starts on the first page again.
    SchichtseiteAnfordern = true;
    TProjektoptionen d2;
    EXPECT_EQ(d2.PageControl1->currentIndex(), 1);
    EXPECT_FALSE(SchichtseiteAnfordern);

    // The variants page explained as it was entered.
    QStringList hinweise;
    // The boxes are switched off by the fixture, but the hints are still kept in the list and can
    // be read there.
    for (int i = 0; i < HintMessages->Count(); ++i)
        if (HintMessages->Hint(i)->GetText().startsWith(QStringLiteral("Da sich das Programm")))
            hinweise << HintMessages->Hint(i)->GetText();
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise[0].startsWith(QStringLiteral("Da sich das Programm beim Erstellen des LV die von Dir")))
        << hinweise[0].toStdString();
}

TEST_F(Projektoptionen, ScopeQuestion)
{
    // The three texts are the choices from narrow to general; the last argument turns the question
    // from saving to deleting.
    TPl2OrEindeck speichern("Ziegel.pl2", "Ziegel", "alle", false);
    EXPECT_EQ(speichern.windowTitle(), "Dachschichtaufbau speichern");
    EXPECT_EQ(speichern.Label1->text(), "Sollen diese Einstellungen/Dachschichtaufbau nur für Ziegel.pl2, für Ziegel "
                                        "oder allgemein für alle gespeichert werden?");
    EXPECT_EQ(speichern.Button2->text(), "Ziegel");
    TPl2OrEindeck loeschen("a", "b", "c", true);
    EXPECT_TRUE(loeschen.Label1->text().endsWith("allgemein für c gelöscht werden?"));

    for (int knopf = 1; knopf <= 3; ++knopf) {
        // The hook clicks a real button, so the test covers the way from click to result: the
        // buttons give 1, 2 and 3 in order.
        Pl2OrEindeckExecHook = [knopf](TPl2OrEindeck& d) {
            (knopf == 1 ? d.Button1 : knopf == 2 ? d.Button2 : d.Button3)->click();
            return d.result();
        };
        EXPECT_EQ(TPl2OrEindeck::Frage("a", "b", "c", false), knopf);
    }
    // Cancelling gives 0, which none of the three choices uses.
    Pl2OrEindeckExecHook = [](TPl2OrEindeck& d) {
        d.BitBtn1->click();
        d.reject();
        return d.result();
    };
    EXPECT_EQ(TPl2OrEindeck::Frage("a", "b", "c", false), 0);
}

TEST_F(Projektoptionen, MainWindowCommandAppliesTheResult)
{
    auto form = NewForm();
    // Replaced as the program does it: the window's tree lets go of the old one.
    form->ProjektErsetzen(std::make_unique<TProjekt>());
    TProjekt* p = AktuellesProjekt;
    p->LieferungPLZ = "36037";
    p->KundeName1 = "Weber";
    // Sets up the special case: take-off kind 1, a process project and a process record that
    // cannot be read.
    p->Massenermittlungsart = 1;
    p->Vorgangsprojekt = true;
    p->Vorgangsdokument = "kein XML";
    int gezeigt = 0;
    ProjektoptionenExecHook = [&](TProjektoptionen& d) {
        ++gezeigt;
        d.done(mrOk);
        return d.result();
    };
    form->Projekt1Click(nullptr);
    EXPECT_EQ(gezeigt, 1);
    // The message about the unreadable record comes through the same list as the questions, before
    // the options are applied.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("Die Vorgangsinformation ist kein lesbares XML"));
    // An unreadable process record leaves the addresses as they were.
    EXPECT_EQ(p->KundeName1, "Weber");
    EXPECT_EQ(p->LieferungPLZ, "36037");
    // A process project keeps its wind-suction postal code.
    EXPECT_EQ(p->Windsogoptionen.Lies(TWindsogoptionen::wsoPLZ), "");
    // Kind 1 reduces the window: the tab bar and the view menu disappear, and the toolbar page is
    // in front.
    EXPECT_EQ(form->AngewandteMassenermittlungsart(), 1);
    EXPECT_FALSE(form->PageControl2->tabBar()->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Ansicht1->menuAction()->isVisible());
    EXPECT_EQ(form->PageControl2->currentWidget(), form->SymbolleistenTab);

    // The way back: an ordinary project passes the site's postal code on to the wind suction, and
    // kind 0 brings pages and menus back.
    p->Vorgangsprojekt = false;
    p->Massenermittlungsart = 0;
    form->Projekt1Click(nullptr);
    EXPECT_EQ(p->Windsogoptionen.Lies(TWindsogoptionen::wsoPLZ), "36037");
    EXPECT_EQ(form->AngewandteMassenermittlungsart(), 0);
    EXPECT_TRUE(form->PageControl2->isTabVisible(form->PageControl2->indexOf(form->TabSheet14)));
    EXPECT_TRUE(form->Gebude1->menuAction()->isVisible());

    // Result "Yes" leaves the take-off kind alone.
    p->Massenermittlungsart = 1;
    ProjektoptionenExecHook = [&](TProjektoptionen& d) {
        d.done(mrYes);
        return d.result();
    };
    form->Projekt1Click(nullptr);
    EXPECT_EQ(form->AngewandteMassenermittlungsart(), 0);
}

} // namespace

namespace {

// Every page fits the fixed dialog; HUBRIN_SCREENSHOT_DIR keeps the pictures.
TEST_F(Projektoptionen, PagesFitTheDialog)
{
    TProjekt* p = NeuesProjekt();
    // Variants are added so that the page is measured with a filled list.
    p->GewaehlteVarianten.Add("*|Farbe Flächenziegel", {"naturrot", "schiefergrau"});
    p->GewaehlteVarianten.Add("Tegmora/Ziegel.pl2|Form", {"Biber"});
    TProjektoptionen d;
    d.LeseVorgangsinformation(LeseVorgangsinformation(Vorgang));
    // The sizes compared below are settled by the layout only once the dialog is shown.
    d.show();
    const QString ordner = qEnvironmentVariable("HUBRIN_SCREENSHOT_DIR");
    for (int i = 0; i < d.PageControl1->count(); ++i) {
        d.PageControl1->setCurrentIndex(i);
        QWidget* seite = d.PageControl1->widget(i);
        EXPECT_LE(seite->minimumSizeHint().height(), seite->height()) << i;
        EXPECT_LE(seite->minimumSizeHint().width(), seite->width()) << i;
        if (!ordner.isEmpty())
            d.grab().save(ordner + QStringLiteral("/projektoptionen_%1.png").arg(i));
    }
    // The scope question is opened only for its picture; nothing about it is checked here.
    if (!ordner.isEmpty()) {
        TPl2OrEindeck frage("Ziegel.pl2", "Ziegel", "alle Eindeckungen", false);
        frage.show();
        frage.grab().save(ordner + QStringLiteral("/pl2oreindeck.png"));
    }
}

// The layer page holds the frame with the project's build-ups; however the
// dialog closes, the project gets back what the trees hold, and the layers
// the user removed are freed.
TEST_F(Projektoptionen, TheLayerPageEditsTheProjectsBuildUps)
{
    QTemporaryDir basis;
    const QString dach = basis.path() + QStringLiteral("/Tegmora/Schichten/Dach/");
    ASSERT_TRUE(QDir().mkpath(dach + QStringLiteral("Flachdach")));
    // One byte is enough as content, since this test needs the files for their names and places in
    // the tree.
    for (const char* datei : {"Flachdach/Bahn.pl2", "Flachdach/Vlies.pl2", "Abriß alt.pl2"})
        testsupport::WriteFileBytes(dach + QString::fromUtf8(datei), QByteArray("x"));
    // The base folder is global: the old one is kept here and put back at the end.
    const QString alteBasis = Datenpool.Basisverzeichnis;
    Datenpool.Basisverzeichnis = basis.path() + u'/';
    TProjekt* p = NeuesProjekt();
    // Builds a layer for a file and names it after the file without its extension. It is handed
    // over as a bare pointer to the project's list it is added to.
    auto schicht = [&](const char* datei) {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(dach + QString::fromUtf8(datei));
        s->Name = QFileInfo(s->GetSchichtDatei()).completeBaseName();
        return s;
    };
    TVubSchicht* bahn = schicht("Flachdach/Bahn.pl2");
    TVubSchicht* vlies = schicht("Flachdach/Vlies.pl2");
    p->NeueindeckungSchichten->Add(bahn);
    p->NeueindeckungSchichten->Add(vlies);
    p->AbrissSchichten->Add(schicht("Abriß alt.pl2"));
    {
        TProjektoptionen d;
        TSchichtenFrame* f = d.TSchichtenFrame1;
        ASSERT_TRUE(f);
        EXPECT_TRUE(d.TabSheet2->isAncestorOf(f));
        // Compares pointers: the frame works on the project's own layer objects, not on copies.
        EXPECT_EQ(f->Schichten(f->NeuBox), (QList<TVubSchicht*>{bahn, vlies}));
        EXPECT_EQ(f->AbrissBox->RootNode()->ChildCount(), 1);
        EXPECT_GT(f->SchichtenTree->TotalCount(), 0);
        d.show();
        d.PageControl1->setCurrentIndex(1);
        if (const QString ordner = qEnvironmentVariable("HUBRIN_SCREENSHOT_DIR"); !ordner.isEmpty())
            d.grab().save(ordner + QStringLiteral("/projektoptionen_schichten.png"));
        // Moves the second layer above the first, so that "Vlies" now leads.
        f->NeuBox->SetFocusedNode(f->NeuBox->RootNode()->Child(1));
        f->BtnUpClick(f->BtnUp2);
        // Removes the only demolition layer; its list in the project has to be empty at the end.
        f->AbrissBox->SetFocusedNode(f->AbrissBox->RootNode()->FirstChild());
        f->BtnKillClick();
        // A loaded standard replaces the trees; what it brought stays, the rest goes.
        f->Button4Click(f->Button4);
        f->Button3Click();
        ASSERT_EQ(f->Erstellt().size(), 2);
        // Both pointers are set anew, because the earlier layers were replaced by the load. The
        // moved order came along: "Vlies" is first.
        vlies = f->Erstellt()[0];
        bahn = f->Erstellt()[1];
        // Rejected on purpose: layers go back to the project even when the dialog is cancelled.
        d.reject();
        EXPECT_EQ(f->SchichtenTree->TotalCount(), 0);
        // The project owns the layers now: the dialog shows none it might free.
        EXPECT_EQ(f->NeuBox->RootNode()->ChildCount(), 0);
        EXPECT_EQ(f->AbrissBox->RootNode()->ChildCount(), 0);
        EXPECT_TRUE(f->Erstellt().isEmpty());
    }
    EXPECT_EQ(p->NeueindeckungSchichten->Count(), 2);
    // The project holds the very objects the load created, in the order shown last.
    EXPECT_EQ(p->NeueindeckungSchichten->Items(0), vlies);
    EXPECT_EQ(p->NeueindeckungSchichten->Items(1), bahn);
    EXPECT_EQ(p->AbrissSchichten->Count(), 0);
    Datenpool.Basisverzeichnis = alteBasis;
    // The flag is global and must not tell a later test that layers were changed.
    SchichtenGeaendert = false;
}

// Opening the project options and closing them with the layers as they were
// leaves the LV current: no question about a changed build-up follows.
TEST_F(Projektoptionen, ClosingWithTheLayersAsTheyWereLeavesTheLVCurrent)
{
    QTemporaryDir basis;
    testsupport::CopyTree(QStringLiteral(HUBRIN_SAMPLE_TREE), basis.path() + QStringLiteral("/Tegmora/Schichten/Dach"));
    const ScopedChange<QString> datenbaum(BaseFolder, basis.path() + u'/');
    // The pool is freed and reset after the base folder was changed, so that it starts from the
    // copied tree.
    FreeDatenpool();
    ResetDatenpoolGlobals();
    TProjekt* p = NeuesProjekt();
    // The click on "+ Neu" blocks while a dialog is open. The timer keeps firing in that dialog's
    // event loop and accepts it, which lets the click return.
    QTimer ok; // every dialog the addition opens (variant choice, hints) is confirmed
    ok.setInterval(0);
    QObject::connect(&ok, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->accept();
    });
    ok.start();
    {
        TProjektoptionen d;
        d.show();
        d.PageControl1->setCurrentIndex(1);
        TSchichtenFrame* f = d.TSchichtenFrame1;
        // Walks down one level for each part of the name. A part that is not found makes the node
        // null, and the loop condition then keeps it from being used.
        TVirtualNode* n = f->SchichtenTree->RootNode();
        for (const char* teil : {"Eindeckung", "Betondachstein"}) {
            TVirtualNode* gefunden = nullptr;
            for (int i = 0; n && i < n->ChildCount(); ++i)
                if (f->ItemOf(n->Child(i))->Name == QLatin1String(teil))
                    gefunden = n->Child(i);
            n = gefunden;
        }
        ASSERT_TRUE(n);
        f->SchichtenTree->SetFocusedNode(n);
        f->Button2->click();
        // The first dialog only brings one layer into the project; its effect on the flags is
        // wiped before the real check.
        d.accept();
    }
    ASSERT_EQ(p->NeueindeckungSchichten->Count(), 1);
    for (const bool fertig : {false, true}) {
        SCOPED_TRACE(fertig ? "Fertigstellen" : "Abbrechen");
        // Both flags are cleared in each round, so that only the opening and closing that follows
        // could set them.
        SchichtenGeaendert = LVVeraltet = false;
        {
            TProjektoptionen d;
            d.show();
            d.PageControl1->setCurrentIndex(1);
            if (fertig)
                d.accept();
            else
                d.reject();
        }
        EXPECT_FALSE(LVVeraltet);
        EXPECT_EQ(p->NeueindeckungSchichten->Count(), 1);
    }
    ok.stop();
    SchichtenGeaendert = LVVeraltet = false;
    // The pool still refers to the temporary tree, which vanishes with this test, so it is emptied
    // here.
    FreeDatenpool();
    ResetDatenpoolGlobals();
}

} // namespace

// A new project's layer page offers the shipped layers of the data tree
// before any pool is loaded, and the covering taken from it is priced.
TEST_F(Projektoptionen, ANewProjectOffersTheShippedLayers)
{
    QTemporaryDir basis;
    testsupport::CopyTree(QStringLiteral(HUBRIN_SAMPLE_TREE), basis.path() + QStringLiteral("/Tegmora/Schichten/Dach"));
    const ScopedChange<QString> datenbaum(BaseFolder, basis.path() + u'/');
    FreeDatenpool();
    ResetDatenpoolGlobals(); // as the program starts
    // The reset pool takes its folder from the changed base folder but has no file loaded, which
    // is the state this test is about.
    EXPECT_EQ(Datenpool.Basisverzeichnis, BaseFolder);
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty());
    NeuesProjekt();
    // Every dialog the addition opens (variant choice, hints) is confirmed.
    QStringList dialoge;
    QTimer ok;
    ok.setInterval(0);
    QObject::connect(&ok, &QTimer::timeout, [&dialoge] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialoge << d->windowTitle();
            d->accept();
        }
    });
    ok.start();
    {
        TProjektoptionen d;
        d.show();
        d.PageControl1->setCurrentIndex(1);
        TSchichtenFrame* f = d.TSchichtenFrame1;
        // Finds a node by its path, one level for each part, and gives null as soon as a part is
        // missing. That makes it fit for checking entries that must not be there as well.
        auto eintrag = [f](const QString& pfad) {
            TVirtualNode* n = f->SchichtenTree->RootNode();
            for (const QString& teil : pfad.split(u'/')) {
                TVirtualNode* gefunden = nullptr;
                for (int i = 0; n && i < n->ChildCount(); ++i)
                    if (f->ItemOf(n->Child(i))->Name == teil)
                        gefunden = n->Child(i);
                n = gefunden;
            }
            return n;
        };
        // One entry from each of several branches shows that the whole tree was read and not just
        // its first folder.
        for (const char* pfad : {"Eindeckung/Betondachstein", "Eindeckung/Tondachziegel", "Flachdach/Kunststoffbahn"})
            EXPECT_TRUE(eintrag(QString::fromUtf8(pfad))) << pfad;
        // The roof-parts files beside the coverings are no layers to add.
        for (const char* pfad : {"Eindeckung/dachsystemteile", "Vudureredi/dachsystemteile"})
            EXPECT_FALSE(eintrag(QString::fromUtf8(pfad))) << pfad;
        TVirtualNode* beton = eintrag(QStringLiteral("Eindeckung/Betondachstein"));
        ASSERT_TRUE(beton);
        f->SchichtenTree->SetFocusedNode(beton);
        ASSERT_TRUE(f->Button2->isEnabled()) << "\"+ Neu\" takes the layer";
        f->Button2->click();
        const QList<TVubSchicht*> neu = f->Schichten(f->NeuBox);
        ASSERT_EQ(neu.size(), 1);
        TVubSchicht* s = neu.first();
        // The name is the path within the tree, while the label is only its last part.
        EXPECT_EQ(s->Name, QStringLiteral("Eindeckung/Betondachstein"));
        EXPECT_EQ(s->Bezeichnung, QStringLiteral("Betondachstein"));
        // The covering comes with three positions, its own and those of the left and right verge,
        // and each needs a price.
        for (const auto* p : {s->Position.get(), s->OrtgangLinks.get(), s->OrtgangRechts.get()}) {
            ASSERT_TRUE(p);
            EXPECT_GT(p->VKPreis, 0.0) << p->Name.toStdString();
        }
        d.reject();
    }
    ok.stop();
    // The dialog and its layers are gone by now, so the pool can be freed before the temporary
    // folder is removed.
    FreeDatenpool();
    ResetDatenpoolGlobals();
}

// The customer typed on "Baustelleninformationen" is whom the offer
// addresses: the client's address and salutation the forms print follow
// him; a client's address of an older file stays while he is not touched.
TEST_F(Projektoptionen, TheTypedCustomerBecomesTheOffersAddressee)
{
    TProjekt* p = NeuesProjekt();
    // An address as an older file has it: there are no customer fields to go with it, so it cannot
    // be rebuilt from them.
    p->Bauherr = QStringLiteral("Altbauherr\r\nAlte Straße 1");
    {
        TProjektoptionen d;
        d.done(mrOk);
    }
    EXPECT_EQ(p->Bauherr, QStringLiteral("Altbauherr\r\nAlte Straße 1"));
    {
        TProjektoptionen d;
        Feld(d, 0, "Anrede")->setText(QStringLiteral("Herr"));
        Feld(d, 0, "Vorname")->setText(QStringLiteral("Hans"));
        Feld(d, 0, "Name1")->setText(QStringLiteral("Müller"));
        Feld(d, 0, "Strasse")->setText(QStringLiteral("Hauptstraße 5"));
        Feld(d, 0, "PLZ")->setText(QStringLiteral("34117"));
        Feld(d, 0, "Ort")->setText(QStringLiteral("Kassel"));
        d.done(mrOk);
    }
    // One line each for salutation, full name, street, and postal code with town. The empty title
    // leaves neither a line nor a gap.
    EXPECT_EQ(p->Bauherr, QStringLiteral("Herr\r\nHans Müller\r\nHauptstraße 5\r\n34117 Kassel"));
    // The letter's salutation uses the last name only, and "Herr" decides its form.
    EXPECT_EQ(p->Briefanrede, QStringLiteral("Sehr geehrter Herr Müller,"));
    // Shown again with the customer's fields.
    TProjektoptionen d;
    EXPECT_EQ(Feld(d, 0, "Name1")->text(), QStringLiteral("Müller"));
}

// The site the roofer enters on "Baustelleninformationen", typed or copied
// from the customer with "Kundenanschrift in Baustellenanschrift
// übernehmen", is the project's site, which the forms print and the
// project file keeps; a site typed on "Allgemeine Angaben" afterwards wins.
TEST_F(Projektoptionen, TheSiteEnteredOnEitherPageIsTheProjectsSite)
{
    TProjekt* p = NeuesProjekt();
    {
        TProjektoptionen d;
        Feld(d, 0, "Vorname")->setText(QStringLiteral("Erika"));
        Feld(d, 0, "Name1")->setText(QStringLiteral("Berg"));
        Feld(d, 0, "Strasse")->setText(QStringLiteral("Am Anger 2"));
        Feld(d, 0, "PLZ")->setText(QStringLiteral("36037"));
        Feld(d, 0, "Ort")->setText(QStringLiteral("Fulda"));
        // Copies the customer into the site fields; from there the site address is built when the
        // dialog is accepted.
        d.Button1->click();
        EXPECT_EQ(Feld(d, 1, "Strasse")->text(), QStringLiteral("Am Anger 2"));
        d.done(mrOk);
    }
    // No salutation was entered, so the address begins with the name instead of an empty line.
    EXPECT_EQ(p->Baustellenanschrift, QStringLiteral("Erika Berg\r\nAm Anger 2\r\n36037 Fulda"));
    {
        // Shown on the first page; the site fields changed again lead.
        TProjektoptionen d;
        // The edit field gives plain line feeds, whereas the project keeps carriage return and
        // line feed.
        EXPECT_EQ(d.MBaustellenanschrift->toPlainText(), QStringLiteral("Erika Berg\nAm Anger 2\n36037 Fulda"));
        // Only the street changes, but the address is built again from all the site fields.
        Feld(d, 1, "Strasse")->setText(QStringLiteral("Am Anger 4"));
        d.done(mrOk);
    }
    EXPECT_EQ(p->Baustellenanschrift, QStringLiteral("Erika Berg\r\nAm Anger 4\r\n36037 Fulda"));
    {
        TProjektoptionen d;
        // The site fields still hold "Am Anger 4". The text wins because it is what was changed
        // this time.
        d.MBaustellenanschrift->setPlainText(QStringLiteral("Scheune hinter dem Haus"));
        d.done(mrOk);
    }
    EXPECT_EQ(p->Baustellenanschrift, QStringLiteral("Scheune hinter dem Haus"));
    // Closed unchanged, the typed site stays.
    p->ResetModified();
    {
        TProjektoptionen d;
        // With neither page touched nothing is rebuilt, so the differing site fields do not
        // overwrite the typed text.
        d.done(mrOk);
    }
    EXPECT_EQ(p->Baustellenanschrift, QStringLiteral("Scheune hinter dem Haus"));
    EXPECT_FALSE(p->IsModified());
}
