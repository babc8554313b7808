/*
 * Drives the layer frame through its buttons, menus and drag events and checks what reaches the
 * build-up trees, the project's variant choices and the change flag. The fixture gives each test a
 * private copy of the layer tree, a fresh pool and a fresh project, and SetSchichtaufbau() has to
 * hand over the three lists before the frame is used. The trees hold plain pointers: layers put in
 * a list beforehand are left to that list, while layers the frame creates are freed by the test or
 * by uebernehmen(). Helpers answer modal dialogs and record messages, so nothing waits for a user.
 */
#include "DatapoolTestSupport.h"
#include "support/TestSupport.h"

#include "app/projektoptionenunit.h"
#include "datapool/ui/SchichtenframeU.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/momentunit.h"
#include "lv/LVStatus.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/Projekt.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pooltest;
using testsupport::MessageRecorder;

namespace {

const QString kTree = QStringLiteral(HUBRIN_SAMPLE_TREE);

// Closes every modal dialog that comes up (the verge hint, choice dialogs)
// and notes its caption.
class ModalWeg {
public:
    ModalWeg()
    {
        // An interval of zero fires on each pass of an event loop, also the nested one a modal
        // dialog runs in exec(). That is how a dialog is closed while the click that opened it is
        // still waiting, so an object of this class has to exist before the click.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                titel << d->windowTitle();
                // Caption and text are stored in step, so the index of a caption in titel also
                // finds its text in texte.
                QStringList zeilen;
                for (QLabel* l : d->findChildren<QLabel*>())
                    zeilen << l->text();
                texte << zeilen.join(u' ');
                d->reject();
            }
        });
        m_timer.start();
    }
    QStringList titel, texte; // of each dialog, its labels joined

private:
    QTimer m_timer;
};

// The frame over a copy of the shipped layer tree.
class Schichtenframe : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        ASSERT_TRUE(QFileInfo::exists(kTree + QStringLiteral("/allgemein.pl2")));
        // The tests write and delete files beside the layers, so they work on a copy and leave the
        // shipped tree as it is.
        CopyTree(kTree, base.path() + QStringLiteral("/Tegmora/Schichten/Dach"));
        NewDatenpool();
        Datenpool.Basisverzeichnis = base.path() + u'/';
        SchichtenGeaendert = false;
        AktuellesProjekt = new TProjekt;
        ProjektUmgebungHook = [this] {
            RProjektUmgebung u;
            u.ProgrammDatei = base.path() + QStringLiteral("/bin/Hubrin");
            return u;
        };
        frame = std::make_unique<TSchichtenFrame>();
        frame->resize(900, 600);
    }
    void TearDown() override
    {
        // The frame goes first, while the project, the pool and the layers in the fixture's lists
        // still exist, because its trees keep plain pointers to those layers.
        frame.reset();
        ProjektUmgebungHook = nullptr;
        Pl2OrEindeckExecHook = nullptr;
        delete AktuellesProjekt;
        FreeDatenpool();
        SchichtenGeaendert = false;
        ResetLVAbbruchStatus();
        PoolFixture::TearDown();
    }
    // Walks down one name at a time, so Eindeckung/Tondachziegel is looked up as Eindeckung and
    // then its child. A missing part sets the node to nullptr and the remaining parts leave it
    // there. Names are the stored ones without umlauts, not the displayed text.
    TVirtualNode* entry(const QString& path) const
    {
        TVirtualNode* n = frame->SchichtenTree->RootNode();
        for (const QString& part : path.split(u'/')) {
            TVirtualNode* found = nullptr;
            for (int i = 0; n && i < n->ChildCount(); ++i)
                if (frame->ItemOf(n->Child(i))->Name == part)
                    found = n->Child(i);
            n = found;
        }
        return n;
    }
    // Returns the layer the click appended, or nullptr if the number of rows did not grow. The
    // sender matters: Button1 and Button2 share this handler and stand for demolition and new
    // covering.
    TVubSchicht* add(const QString& path, QObject* sender)
    {
        frame->SchichtenTree->SetFocusedNode(entry(path));
        const int before = frame->NeuBox->RootNode()->ChildCount();
        frame->Button1Click(sender);
        TVirtualNode* root = frame->NeuBox->RootNode();
        return root->ChildCount() > before ? TSchichtenFrame::SchichtOf(root->LastChild()) : nullptr;
    }

    // The frame shown with a plastic sheet and concrete tiles for the new covering.
    void zweiSchichten()
    {
        for (const char* datei : {"Flachdach/Kunststoffbahn.pl2", "Eindeckung/Betondachstein.pl2"}) {
            auto* s = new TVubSchicht;
            s->SetSchichtDatei(dach() + QString::fromUtf8(datei));
            neu.Add(s);
        }
        frame->SetSchichtaufbau(&abriss, &neu, &sammel);
        // Drag tests need real row rectangles, so the frame is shown and the pending layout events
        // are run before a position is asked for.
        frame->show();
        QApplication::processEvents();
    }
    QString dach() const { return base.path() + QStringLiteral("/Tegmora/Schichten/Dach/"); }
    // What the owner does on closing: takes both build-ups over, which empties
    // the frame's trees, and frees the layers the fixture's lists do not hold.
    void uebernehmen()
    {
        // Read before the hand-over, because that call empties both trees and the pointers to
        // layers the frame created would be lost.
        const QList<TVubSchicht*> alle = frame->Schichten(frame->AbrissBox) + frame->Schichten(frame->NeuBox);
        frame->SchichtaufbauAbgeben();
        EXPECT_EQ(frame->AbrissBox->RootNode()->ChildCount() + frame->NeuBox->RootNode()->ChildCount(), 0);
        EXPECT_TRUE(frame->Erstellt().isEmpty());
        for (TVubSchicht* s : alle)
            if (abriss.IndexOf(s) < 0 && neu.IndexOf(s) < 0)
                delete s;
    }

    QTemporaryDir base;
    std::unique_ptr<TSchichtenFrame> frame;
    TCADBase abriss, neu, sammel;
};

TEST_F(Schichtenframe, TheLayerTreeAndTheAddButtons)
{
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    TVirtualNode* root = frame->SchichtenTree->RootNode();
    ASSERT_EQ(root->ChildCount(), 7)
        << "Abbruch, Eindeckung, Entwasserung, Flachdach, Metalldeckung, Vudureredi, Waermedaemmung";
    // The first focus falls on a folder that only groups layers, so neither button can be used
    // until a layer inside is chosen.
    EXPECT_EQ(frame->ItemOf(frame->SchichtenTree->FocusedNode())->Name, QStringLiteral("Eindeckung"));
    EXPECT_FALSE(frame->Button1->isEnabled());
    EXPECT_FALSE(frame->Button2->isEnabled());
    frame->SchichtenTree->SetFocusedNode(entry(QStringLiteral("Eindeckung/Tondachziegel")));
    EXPECT_FALSE(frame->Button1->isEnabled());
    EXPECT_TRUE(frame->Button2->isEnabled());
    frame->show();
    QApplication::processEvents();
    if (const QByteArray folder = qgetenv("HUBRIN_DIALOG_PNG"); !folder.isEmpty())
        frame->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/Schichtenframe.png"));
}

TEST_F(Schichtenframe, AddingTheCoveringAsksTheVergeHintAndMarksTheChange)
{
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    ModalWeg weg;
    TVubSchicht* s = add(QStringLiteral("Eindeckung/Tondachziegel"), frame->Button2);
    ASSERT_TRUE(s);
    EXPECT_TRUE(SchichtenGeaendert);
    EXPECT_EQ(s->Name, QStringLiteral("Eindeckung/Tondachziegel"));
    EXPECT_FALSE(s->Bezeichnung.isEmpty());
    EXPECT_TRUE(s->Position);
    // Other dialogs may come up in the same click, so the hint is searched by its caption instead
    // of being expected first.
    const qsizetype hinweis = weg.titel.indexOf(QStringLiteral("Ortgangüberstand prüfen"));
    ASSERT_GE(hinweis, 0) << weg.titel.join(u',').toStdString();
    // The hint with only its OK asks for no choice it cannot offer: it says where the choice comes.
    EXPECT_FALSE(weg.texte[hinweis].contains(QStringLiteral("Bitte wähle daher"))) << weg.texte[hinweis].toStdString();
    EXPECT_TRUE(weg.texte[hinweis].contains(QStringLiteral("nach \"OK\""))) << weg.texte[hinweis].toStdString();
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty()) << "the pool is freed again";
    EXPECT_EQ(sammel.Count(), 0);
    delete s;
}

TEST_F(Schichtenframe, WrongTargetsSayWhyAndDropsAreSilent)
{
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    MessageRecorder messages;
    frame->SchichtenTree->SetFocusedNode(entry(QStringLiteral("Flachdach/Kunststoffbahn")));
    // A sheet for a flat roof is no demolition layer. The button explains this with one message;
    // the drop further down makes the same wrong move, and the count staying at one shows that it
    // is silent.
    frame->Button1Click(frame->Button1);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith(QStringLiteral("In den Schichtaufbau für Abrissarbeiten")));
    EXPECT_EQ(frame->AbrissBox->RootNode()->ChildCount(), 0);
    EXPECT_FALSE(SchichtenGeaendert);

    auto* s = new TVubSchicht;
    s->SetSchichtDatei(base.path() + QStringLiteral("/Tegmora/Schichten/Dach/Flachdach/Kunststoffbahn.pl2"));
    TVirtualNode* n = frame->NeuBox->AddChild(nullptr, s);
    frame->DropOn(frame->AbrissBox, nullptr, false, frame->NeuBox, n);
    EXPECT_EQ(frame->AbrissBox->RootNode()->ChildCount(), 0);
    EXPECT_EQ(frame->NeuBox->RootNode()->ChildCount(), 1);
    EXPECT_EQ(messages.messages.size(), 1);
    // Moving by drag and drop is no change for the LV.
    auto* t = new TVubSchicht;
    t->SetSchichtDatei(s->GetSchichtDatei());
    frame->NeuBox->AddChild(nullptr, t);
    // The flag true means before the target: t is the second row, is dropped on the first and ends
    // up on top.
    frame->DropOn(frame->NeuBox, frame->NeuBox->RootNode()->FirstChild(), true, frame->NeuBox,
                  frame->NeuBox->RootNode()->LastChild());
    EXPECT_EQ(TSchichtenFrame::SchichtOf(frame->NeuBox->RootNode()->FirstChild()), t);
    EXPECT_FALSE(SchichtenGeaendert);
    delete s;
    delete t;
}

TEST_F(Schichtenframe, RemovingTheCoveringRebuildsTheChoicesAnotherLayerKeepsThem)
{
    const QString dach = base.path() + QStringLiteral("/Tegmora/Schichten/Dach/");
    auto* bahn = new TVubSchicht;
    bahn->SetSchichtDatei(dach + QStringLiteral("Flachdach/Kunststoffbahn.pl2"));
    auto* p = new TVubPosition;
    p->Ausfuehrungen = {QStringLiteral("Farbe=Grau")};
    bahn->SetPosition(p);
    auto* ton = new TVubSchicht;
    ton->SetSchichtDatei(dach + QStringLiteral("Eindeckung/Tondachziegel.pl2"));
    neu.Add(bahn);
    neu.Add(ton);
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    ASSERT_EQ(frame->NeuBox->RootNode()->ChildCount(), 2);
    int gefeuert = 0;
    frame->OnEindeckungGeloescht = [&](TSchichtenFrame*) { ++gefeuert; };
    // This entry belongs to no layer. After the covering is removed it is gone and the key from
    // the sheet's Farbe=Grau stands alone, which shows that the table is built anew from the
    // remaining layers.
    AktuellesProjekt->GewaehlteVarianten.Add(QStringLiteral("alt"), {QStringLiteral("x")});
    frame->NeuBox->SetFocusedNode(frame->NeuBox->RootNode()->Child(1));
    frame->BtnKill2Click();
    EXPECT_EQ(gefeuert, 1);
    EXPECT_TRUE(SchichtenGeaendert);
    ASSERT_EQ(AktuellesProjekt->GewaehlteVarianten.Count(), 1);
    EXPECT_EQ(AktuellesProjekt->GewaehlteVarianten.Eintraege[0].Schluessel,
              MakeLeistungKey(bahn->GetSchichtDatei(), QStringLiteral("Farbe")));
    // Removing a layer that is no covering skips both the event and the rebuild: the counter stays
    // at 1, and the table keeps its one entry although the layer behind it has left the build-up.
    frame->NeuBox->SetFocusedNode(frame->NeuBox->RootNode()->Child(0));
    frame->BtnKill2Click();
    EXPECT_EQ(gefeuert, 1);
    EXPECT_EQ(AktuellesProjekt->GewaehlteVarianten.Count(), 1);
}

TEST_F(Schichtenframe, MissingLayerFilesAreLeftOutWithAMessage)
{
    auto* weg = new TVubSchicht;
    weg->Name = QStringLiteral("Weg");
    // The path is moved below the base folder, where the file is missing too. The layer therefore
    // gets a message and no row, while the list still holds it.
    weg->SetSchichtDatei(QStringLiteral("/nirgends/Tegmora/Schichten/Dach/Eindeckung/Fehlt.pl2"));
    neu.Add(weg);
    MessageRecorder messages;
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    EXPECT_EQ(frame->NeuBox->RootNode()->ChildCount(), 0);
    EXPECT_EQ(neu.Count(), 1);
    EXPECT_EQ(messages.messages,
              QStringList{QStringLiteral("Die Schichtdatei für die Neueindeckung- Standardschicht Weg kann nicht gefunden werden!")});
    EXPECT_TRUE(weg->GetSchichtDatei().startsWith(base.path())) << "moved below the base folder";
}

TEST_F(Schichtenframe, StandardFilesOfTheProgramAndOfTheCovering)
{
    const QString dach = base.path() + QStringLiteral("/Tegmora/Schichten/Dach/");
    auto* bahn = new TVubSchicht;
    bahn->SetSchichtDatei(dach + QStringLiteral("Flachdach/Kunststoffbahn.pl2"));
    neu.Add(bahn);
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    AktuellesProjekt->GewaehlteVarianten.Add(QStringLiteral("k"), {QStringLiteral("v")});
    // Without a covering: the program's own, in the user's folder only.
    frame->Button4Click(frame->Button4);
    const QString eigene = BenutzerStandardDatei(base.path() + QStringLiteral("/bin/Hubrin"));
    EXPECT_TRUE(QFileInfo::exists(eigene));
    EXPECT_FALSE(QFileInfo::exists(base.path() + QStringLiteral("/bin/Hubrin.std")));
    // Choices and rows are emptied so that loading has to bring both back from the file. Clear()
    // on the box only drops rows; bahn stays alive in neu and is used again below.
    AktuellesProjekt->GewaehlteVarianten.Clear();
    frame->NeuBox->Clear();
    frame->Button3Click();
    ASSERT_EQ(frame->NeuBox->RootNode()->ChildCount(), 1);
    EXPECT_EQ(TSchichtenFrame::SchichtOf(frame->NeuBox->RootNode()->FirstChild())->GetSchichtDatei(),
              bahn->GetSchichtDatei());
    EXPECT_EQ(AktuellesProjekt->GewaehlteVarianten.Count(), 1);
    // Loading creates its own layer object with the same file path, separate from bahn, so it is
    // freed here.
    delete TSchichtenFrame::SchichtOf(frame->NeuBox->RootNode()->FirstChild());

    // With the covering, its own file leaves the covering out.
    frame->NeuBox->Clear();
    auto* ton = new TVubSchicht;
    ton->SetSchichtDatei(dach + QStringLiteral("Eindeckung/Tondachziegel.pl2"));
    frame->NeuBox->AddChild(nullptr, bahn);
    frame->NeuBox->AddChild(nullptr, ton);
    // Answers the choice between the covering's file and the program's in place of the dialog;
    // with Ergebnis 1 the file beside the covering is written.
    Pl2OrEindeckExecHook = [](TPl2OrEindeck& d) {
        d.Ergebnis = 1;
        return 1;
    };
    frame->Button4Click(frame->Button4);
    const QString std = dach + QStringLiteral("Eindeckung/Tondachziegel.std");
    REindeckungsvorgaben gelesen;
    ASSERT_TRUE(LeseEindeckungsvorgaben(std, gelesen));
    EXPECT_EQ(gelesen.NeueindeckungSchichten->Count(), 1);
    // The same handler with Button5 as sender removes the file that Button4 wrote, so the sender
    // decides between saving and deleting.
    frame->Button4Click(frame->Button5);
    EXPECT_FALSE(QFileInfo::exists(std));
    frame->NeuBox->Clear();
    delete ton;
    QFile::remove(eigene);
    MessageRecorder messages;
    frame->Button3Click();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith(QStringLiteral("Es ist noch kein Standard-Schichtaufbau gespeichert.")));
}

// Moving by button, removing and re-choosing mark the change; renaming and
// loading the standard do not.
TEST_F(Schichtenframe, WhichOperationsMarkTheChange)
{
    const QString dach = base.path() + QStringLiteral("/Tegmora/Schichten/Dach/");
    for (const char* datei : {"Flachdach/Kunststoffbahn.pl2", "Eindeckung/Betondachstein.pl2"}) {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(dach + QString::fromUtf8(datei));
        neu.Add(s);
    }
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    TVirtualNode* root = frame->NeuBox->RootNode();
    frame->NeuBox->SetFocusedNode(root->Child(1));
    EXPECT_TRUE(frame->BtnUp2->isEnabled());
    EXPECT_FALSE(frame->BtnDn2->isEnabled());
    // Column 1 is the editable label; the model writes it straight into the layer, and the flag
    // stays clear.
    frame->NeuBox->Model()->setData(frame->NeuBox->Model()->IndexOf(root->Child(0), 1), QStringLiteral("Bahn"),
                                    Qt::EditRole);
    EXPECT_EQ(static_cast<TVubSchicht*>(neu.Items(0))->Bezeichnung, QStringLiteral("Bahn"));
    EXPECT_FALSE(SchichtenGeaendert);
    frame->BtnUpClick(frame->BtnUp2);
    EXPECT_TRUE(SchichtenGeaendert);
    // The move reorders the rows and leaves the list as it was: row 0 now shows the list's second
    // layer. The new order reaches the owner when it reads the tree back.
    EXPECT_EQ(TSchichtenFrame::SchichtOf(root->Child(0)), neu.Items(1));
    EXPECT_FALSE(frame->BtnUp2->isEnabled());

    // Re-choosing asks the pool again for the old position's take-off type.
    SchichtenGeaendert = false;
    auto* alt = new TVubPosition;
    alt->Name = QStringLiteral("Gibt es nicht");
    alt->SetMengenTyp({htDachflaechen, 1});
    alt->Ausfuehrungen = {QStringLiteral("Farbe=Rot")};
    TVubSchicht* beton = TSchichtenFrame::SchichtOf(root->Child(0));
    beton->SetPosition(alt);
    // Two entries go in, one under the key of this layer's file and one foreign to it. Re-choosing
    // drops the first, so bleibt moves from index 1 to index 0 and the count falls to 1.
    AktuellesProjekt->GewaehlteVarianten.Add(MakeLeistungKey(beton->GetSchichtDatei(), QStringLiteral("Farbe")),
                                             {QStringLiteral("Rot")});
    AktuellesProjekt->GewaehlteVarianten.Add(QStringLiteral("bleibt"), {QStringLiteral("x")});
    MessageRecorder messages;
    messages.answer = mrCancel; // a cancelled choice dialog ends the question
    ModalWeg weg;
    frame->BitBtn4Click();
    EXPECT_TRUE(SchichtenGeaendert);
    EXPECT_EQ(AktuellesProjekt->GewaehlteVarianten.IndexOf(QStringLiteral("bleibt")), 0);
    EXPECT_EQ(AktuellesProjekt->GewaehlteVarianten.Count(), 1) << "the layer's own choices are asked again";

    SchichtenGeaendert = false;
    frame->Button4Click(frame->Button4);
    frame->Button3Click();
    EXPECT_FALSE(SchichtenGeaendert);
    uebernehmen();
}

// Enter, move and drop over a build-up's viewport, as a drag of the
// window system delivers them; true when the drop was taken.
bool ziehe(TVirtualStringTree* ziel, const QMimeData* mime, QPoint pos)
{
    QWidget* vp = ziel->viewport();
    const Qt::DropActions aktionen = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(pos, aktionen, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &enter);
    // A refused enter or move ends the attempt, as a real drag gets no drop after a refusal; the
    // drop handler is then not reached at all.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, aktionen, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(pos), aktionen, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &drop);
    return drop.isAccepted();
}

// A point in the upper third, the middle or the lower third of a row.
QPoint zeile(TBaseVirtualTree* box, TVirtualNode* node, int drittel)
{
    const QRect r = box->visualRect(box->Model()->IndexOf(node));
    // The height is divided into sixths and the point put at 1/6, 3/6 or 5/6. A row 24 pixels high
    // gives 4, 12 and 20 below its top, the centre of each third and thus away from the borders
    // where before, onto and after change over.
    return {r.left() + 10, r.top() + (r.height() * (2 * drittel + 1)) / 6};
}

TEST_F(Schichtenframe, DragAndDropEventsAddAndMoveLayers)
{
    zweiSchichten();
    TVirtualNode* root = frame->NeuBox->RootNode();
    ASSERT_EQ(root->ChildCount(), 2);

    // A file of the layer tree dropped above the second layer goes there.
    ModalWeg weg;
    std::unique_ptr<QMimeData> ton(
        frame->MimeFor(frame->SchichtenTree, entry(QStringLiteral("Eindeckung/Tondachziegel"))));
    ASSERT_TRUE(ton);
    EXPECT_TRUE(ton->hasFormat(TSchichtenMimeData::Format()));
    EXPECT_FALSE(ziehe(frame->NeuBox, ton.get(), zeile(frame->NeuBox, root->Child(1), 1)))
        << "onto a node is refused";
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_TRUE(ziehe(frame->NeuBox, ton.get(), zeile(frame->NeuBox, root->Child(1), 0)));
    ASSERT_EQ(root->ChildCount(), 3);
    TVubSchicht* neue = TSchichtenFrame::SchichtOf(root->Child(1));
    EXPECT_EQ(neue->Name, QStringLiteral("Eindeckung/Tondachziegel"));
    EXPECT_EQ(frame->NeueSchicht, neue);
    EXPECT_TRUE(SchichtenGeaendert);
    EXPECT_EQ(neu.IndexOf(neue), -1) << "the owner takes it over when it reads the tree back";
    EXPECT_EQ(frame->Erstellt(), QList<TVubSchicht*>{neue});

    // Below the last row: at the end; moving is no change for the LV.
    SchichtenGeaendert = false;
    std::unique_ptr<QMimeData> bahn(frame->MimeFor(frame->NeuBox, root->Child(0)));
    // Three pixels above the lower edge, clear of the rows at the top. The same point also serves
    // for the demolition box, which is empty.
    const QPoint leer(10, frame->NeuBox->viewport()->height() - 3);
    // The sheet goes from the top to the end, giving tile, concrete, sheet. The next drop brings
    // it back behind the first row, giving tile, sheet, concrete. Both use the same mime object,
    // so the node it names has to survive a move.
    EXPECT_TRUE(ziehe(frame->NeuBox, bahn.get(), leer));
    EXPECT_EQ(TSchichtenFrame::SchichtOf(root->LastChild()), neu.Items(0));
    EXPECT_EQ(TSchichtenFrame::SchichtOf(root->FirstChild()), neue);
    EXPECT_FALSE(SchichtenGeaendert);
    // Below a row: after it.
    EXPECT_TRUE(ziehe(frame->NeuBox, bahn.get(), zeile(frame->NeuBox, root->Child(0), 2)));
    EXPECT_EQ(TSchichtenFrame::SchichtOf(root->Child(1)), neu.Items(0));

    // A new-covering layer into the demolition build-up: taken, but nothing happens.
    MessageRecorder messages;
    EXPECT_TRUE(ziehe(frame->AbrissBox, bahn.get(), leer));
    EXPECT_EQ(frame->AbrissBox->RootNode()->ChildCount(), 0);
    EXPECT_EQ(root->ChildCount(), 3);
    EXPECT_TRUE(messages.messages.isEmpty());

    // Other drags are refused: foreign data with our format, a node that is gone.
    QMimeData fremd;
    // The format name alone is not enough: this is a plain QMimeData, and the frame needs its own
    // class to learn the source tree and node.
    fremd.setData(TSchichtenMimeData::Format(), QByteArray("x"));
    EXPECT_FALSE(ziehe(frame->NeuBox, &fremd, leer));
    // The address is that of an unrelated object and stands for a row that has been deleted. It
    // may be compared with the nodes in the tree but not read through.
    TSchichtenMimeData weg2(frame->NeuBox, reinterpret_cast<void*>(&fremd));
    EXPECT_FALSE(ziehe(frame->NeuBox, &weg2, leer));
    EXPECT_FALSE(frame->MimeFor(frame->NeuBox, nullptr));
    EXPECT_EQ(root->ChildCount(), 3);
    // The shown frame is hidden and laid out as it goes: it must not reach a freed layer.
    uebernehmen();
}

TEST_F(Schichtenframe, PopupMenusDeleteTheLayerUnderThePointer)
{
    zweiSchichten();
    const QString dach = this->dach();
    TVirtualNode* root = frame->NeuBox->RootNode();
    EXPECT_EQ(frame->Lschen1->text(), QStringLiteral("Löschen"));
    EXPECT_EQ(frame->Lschen2->text(), QStringLiteral("Löschen"));
    // The request carries a position, not a row. The frame focuses the row found there before it
    // shows the menu, and the delete action then works on the focused row.
    emit frame->NeuBox->customContextMenuRequested(zeile(frame->NeuBox, root->Child(1), 1));
    EXPECT_EQ(frame->NeuBox->FocusedNode(), root->Child(1));
    EXPECT_TRUE(frame->PopupMenu2->isVisible());
    frame->Lschen2->trigger();
    frame->PopupMenu2->hide();
    ASSERT_EQ(root->ChildCount(), 1);
    EXPECT_EQ(TSchichtenFrame::SchichtOf(root->Child(0)), neu.Items(0));
    EXPECT_TRUE(SchichtenGeaendert);

    // The demolition menu takes the layer out of the collecting list too.
    auto* alt = new TVubSchicht;
    alt->SetSchichtDatei(dach + QStringLiteral("Abbruch/Abriß.pl2"));
    frame->AbrissBox->AddChild(nullptr, alt);
    // Without ownership, taking alt out of the list does not free it; the test deletes it at the
    // end.
    sammel.SetOwnsObjects(false);
    sammel.Add(alt);
    frame->AbrissBox->SetFocusedNode(frame->AbrissBox->RootNode()->FirstChild());
    frame->Lschen1->trigger();
    EXPECT_EQ(frame->AbrissBox->RootNode()->ChildCount(), 0);
    EXPECT_EQ(sammel.Count(), 0);
    delete alt;
}

TEST_F(Schichtenframe, TheWaitWindowShowsWhileScanningAndLoading)
{
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    // The window is shared and keeps its last text after it is hidden, so the text tells which
    // wait came last and the hidden state that it has ended.
    EXPECT_EQ(moment()->Meldung->text(), QStringLiteral("Ermittle verfügbare Dachschichten"));
    EXPECT_FALSE(moment()->isVisible());
    ModalWeg weg;
    std::unique_ptr<TVubSchicht> s(add(QStringLiteral("Flachdach/Kunststoffbahn"), frame->Button2));
    ASSERT_TRUE(s);
    EXPECT_EQ(moment()->Meldung->text(), QStringLiteral("Moment bitte, die Datenbank wird geladen"));
    EXPECT_FALSE(moment()->isVisible());
}

// Every guarded stage of adding a layer reports its own text; after the
// first two the operation goes on.
TEST_F(Schichtenframe, EachGuardedStageSaysWhereItFailed)
{
    // Both new folders contain a file that makes the folder itself the layer: Abriß.pl2 for
    // demolition, standard.pl2 for a new covering. They serve the stages Abriss and Neu in the
    // table below.
    const QString dach = base.path() + QStringLiteral("/Tegmora/Schichten/Dach/");
    ASSERT_TRUE(QDir().mkpath(dach + QStringLiteral("Altdach")));
    ASSERT_TRUE(QFile::copy(dach + QStringLiteral("Abbruch/Abriß.pl2"), dach + QStringLiteral("Altdach/Abriß.pl2")));
    ASSERT_TRUE(QDir().mkpath(dach + QStringLiteral("Gruendach")));
    ASSERT_TRUE(QFile::copy(dach + QStringLiteral("Flachdach/Kunststoffbahn.pl2"),
                            dach + QStringLiteral("Gruendach/standard.pl2")));
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    // The loop below frees the layers itself, so sammel must only refer to them; otherwise its
    // Clear() would free the same layer again.
    sammel.SetOwnsObjects(false);
    struct Fall {
        const char* eintrag;
        bool abriss;
        const char* stufe;
        // True if the message names the exception class: LoadPl2 gives "Button1Click/LoadPl2:
        // Exception: kaputt", while GetNode gives "Button1Click/GetNode: kaputt".
        bool mitKlasse;
        // True if the layer ends up in the build-up although the stage failed. A failure while
        // fetching positions keeps it; one in AddPl2 does not.
        bool hinzugefuegt;
    };
    const Fall faelle[] = {
        {"Eindeckung/Tondachziegel", false, "Button1Click/ClearDataList: ", false, false},
        {"Eindeckung/Tondachziegel", false, "Button1Click/GetNode: ", false, false},
        {"Eindeckung/Tondachziegel", false, "Button1Click/Eindeckung: ", false, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/LoadPl2: ", true, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/HolePos1/StandardPos[", true, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/HolePos1/OrtgangHint: ", true, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/HolePos1/OrtLinks: ", true, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/HolePos1/OrtRechts: ", true, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/HolePos1: ", false, true},
        {"Eindeckung/Tondachziegel", false, "Button1Click/AddPl2: ", false, false},
        {"Eindeckung/Tondachziegel", false, "Button1Click/Final: ", false, true},
        {"Altdach", true, "Button1Click/Abriss: ", false, false},
        {"Gruendach", false, "Button1Click/Neu: ", false, false},
    };
    ModalWeg weg;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stufe);
        const QString stufe = QString::fromUtf8(f.stufe);
        bool gelaufen = false;
        // The frame calls this with the name of a stage, and throwing from it simulates a failure
        // exactly there. The flag gelaufen catches a stage that is not reached, which would
        // otherwise look like a wrong message.
        frame->VorStufe = [&](const QString& s) {
            if (s == stufe) {
                gelaufen = true;
                throw Exception(QStringLiteral("kaputt"));
            }
        };
        MessageRecorder messages;
        TVirtualStringTree* box = f.abriss ? frame->AbrissBox : frame->NeuBox;
        frame->SchichtenTree->SetFocusedNode(entry(QString::fromUtf8(f.eintrag)));
        frame->Button1Click(f.abriss ? frame->Button1 : frame->Button2);
        // The hook refers to locals of this round, so it is taken off before they go out of scope.
        frame->VorStufe = nullptr;
        EXPECT_TRUE(gelaufen);
        ASSERT_FALSE(messages.messages.isEmpty());
        // A failure may bring further messages later in the same click; the first one belongs to
        // the stage under test.
        const QString erste = messages.messages.first();
        const QString rest = (f.mitKlasse ? QStringLiteral("Exception: ") : QString()) + QStringLiteral("kaputt");
        // This stage's name goes on with a value in brackets, so only both ends of the message are
        // compared.
        if (stufe.endsWith(u'['))
            EXPECT_TRUE(erste.startsWith(stufe) && erste.endsWith(QStringLiteral("]: ") + rest)) << erste.toStdString();
        else
            EXPECT_EQ(erste, stufe + rest);
        EXPECT_EQ(messages.types.first(), TMsgDlgType::mtError);
        EXPECT_EQ(box->RootNode()->ChildCount(), f.hinzugefuegt ? 1 : 0);
        // Schichten() returns a list of its own, so the layers can be freed first and the rows
        // that point to them cleared right after.
        for (TVubSchicht* s : frame->Schichten(box))
            delete s;
        box->Clear();
        sammel.Clear();
        // The next round starts without a loaded pool, whatever the failing stage left behind.
        FreeDatenpool();
    }
    // Without a failure both folders give a layer.
    for (auto [eintrag, knopf] : {std::pair{"Altdach", frame->Button1}, std::pair{"Gruendach", frame->Button2}}) {
        frame->SchichtenTree->SetFocusedNode(entry(QString::fromUtf8(eintrag)));
        frame->Button1Click(knopf);
    }
    ASSERT_EQ(frame->AbrissBox->RootNode()->ChildCount(), 1);
    EXPECT_EQ(TSchichtenFrame::SchichtOf(frame->AbrissBox->RootNode()->FirstChild())->Bezeichnung, QStringLiteral("Abriß"));
    // One entry for two clicks: the demolition layer is put in the collecting list, the new one is
    // not.
    EXPECT_EQ(sammel.Count(), 1);
    ASSERT_EQ(frame->NeuBox->RootNode()->ChildCount(), 1);
    uebernehmen();
}

} // namespace

// The shipped demolition pool stands in the layer tree as its own folder:
// "+ Abriß" takes it into the demolition build-up, "+ Neu" stays off.
TEST_F(Schichtenframe, TheShippedDemolitionPoolIsChosenWithItsButton)
{
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    // uebernehmen() frees the layer the click creates, so sammel must not own it as well.
    sammel.SetOwnsObjects(false);
    TVirtualNode* abbruch = entry(QStringLiteral("Abbruch"));
    ASSERT_TRUE(abbruch);
    frame->SchichtenTree->SetFocusedNode(abbruch);
    EXPECT_TRUE(frame->Button1->isEnabled());
    EXPECT_FALSE(frame->Button2->isEnabled());
    frame->Button1Click(frame->Button1);
    ASSERT_EQ(frame->AbrissBox->RootNode()->ChildCount(), 1);
    TVubSchicht* schicht = TSchichtenFrame::SchichtOf(frame->AbrissBox->RootNode()->FirstChild());
    // The label matches the file Abriß.pl2, not the folder Abbruch that was focused.
    EXPECT_EQ(schicht->Bezeichnung, QStringLiteral("Abriß"));
    EXPECT_TRUE(schicht->GetSchichtDatei().endsWith(QStringLiteral("/Abbruch/Abriß.pl2"))) << schicht->GetSchichtDatei().toStdString();
    EXPECT_TRUE(IsAbrissSchichtDatei(schicht->GetSchichtDatei()));
    uebernehmen();
}

// The layer tree shows the shipped folders with their umlauts.
TEST_F(Schichtenframe, TheLayerTreeShowsItsFoldersWithUmlauts)
{
    frame->SetSchichtaufbau(&abriss, &neu, &sammel);
    TVirtualNode* daemmung = entry(QStringLiteral("Waermedaemmung"));
    ASSERT_TRUE(daemmung);
    // The display text is asked for directly through the tree's callback; entry() finds the same
    // row by its stored name, so the two spellings stay apart.
    EXPECT_EQ(frame->SchichtenTree->OnGetText(daemmung, 0), QStringLiteral("Wärmedämmung"));
    EXPECT_EQ(frame->SchichtenTree->OnGetText(entry(QStringLiteral("Eindeckung")), 0), QStringLiteral("Eindeckung"));
    // So does the build-up's list, while the layer keeps its stored path.
    TVubSchicht schicht;
    // The conversion reaches into a path of several parts: the first and the last get their
    // umlaut, and Valzink between them passes unchanged.
    schicht.Name = QStringLiteral("Entwasserung/Valzink/Dachentwasserung");
    TVirtualNode* zeile = frame->NeuBox->AddChild(nullptr, &schicht);
    EXPECT_EQ(frame->NeuBox->OnGetText(zeile, 0), QStringLiteral("Entwässerung/Valzink/Dachentwässerung"));
    EXPECT_EQ(schicht.Name, QStringLiteral("Entwasserung/Valzink/Dachentwasserung"));
    // The layer is a local and the frame lives on until TearDown(), so the row has to go before
    // the test returns.
    frame->NeuBox->DeleteNode(zeile);
}
