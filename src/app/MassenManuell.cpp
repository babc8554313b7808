// Manual take-off: the page of typed quantities with the picture of the
// focused roof location, the " Manuell " tool group, and the wind-suction
// button with the two developer commands.
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/qivStreams.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/DachortBild.h"
#include "project/ManuelleMassen.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"
#include "tools/ui/bmpImportUnit.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

// Read once, when the menu is built in ManuelleMassenEinrichten; a later change does not show or
// hide the menu.
bool Entwicklermodus = false;
// Called with the face of the detail view, or with null when that view has none; unset, the button
// only shows a message.
std::function<void(TFlaeche* flaeche)> WindsogSteildachDialogHook;

namespace {


// Also answers null for a null node, so callers can pass the focused node on without testing it
// first.
TManuelleMasse* masseVon(TVirtualNode* node)
{
    return node ? node->DataAs<TManuelleMasse>() : nullptr;
}

// Only the quantity column of an item without children can be typed in: a leaf in column 1 gives
// true, the same leaf in column 0 and every group give false.
bool editierbar(TVirtualNode* node, int spalte)
{
    TManuelleMasse* m = masseVon(node);
    return spalte == 1 && m && m->Count() == 0;
}

// Presses on the button are commands only for the left button.
class LinksklickFilter : public QObject {
public:
    LinksklickFilter(QObject* parent, std::function<void(Qt::MouseButton)> aktion)
        : QObject(parent), m_aktion(std::move(aktion))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Every press is reported and swallowed whatever the mouse button, so the watched button
        // does not react to it by itself; the callback picks the left one.
        if (event->type() == QEvent::MouseButtonPress) {
            m_aktion(static_cast<QMouseEvent*>(event)->button());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton)> m_aktion;
};

// Without a picture of its own: a house sketch with the kind of the location
// marked (the face, an edge or a point) and its name below.
void DachortSkizze(QPainter& p, const QRect& rect, const QUuid& guid, const QString& name)
{
    TMengenHauptTyp haupt = htOhne;
    try {
        // An identifier that has no quantity type raises; then nothing is drawn, not even the
        // name.
        haupt = GetMengenTypFromGUID(guid).HauptTyp;
    } catch (const Exception&) {
        return;
    }
    // Width 400 gives b = 320 and h = 240, width 200 gives 180 and 135; below a width of 60 there
    // is no sketch.
    const int b = std::min(rect.width() - 20, 320), h = b * 3 / 4;
    if (b < 40)
        return;
    const QPointF o(rect.left() + (rect.width() - b) / 2.0, rect.top() + 20);
    // All points are shares of b and h from the corner o. With 320 by 240 the eaves lie at y = 132
    // and the ridge runs from x = 64 to x = 256 at y = 24.
    const QPointF traufeL = o + QPointF(0, h * 0.55), traufeR = o + QPointF(b, h * 0.55);
    const QPointF firstL = o + QPointF(b * 0.2, h * 0.1), firstR = o + QPointF(b * 0.8, h * 0.1);
    p.setRenderHint(QPainter::Antialiasing);
    // The points go once round the outline, so the four sides do not cross.
    const QPolygonF dach({traufeL, firstL, firstR, traufeR});
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(haupt == htDachflaechen ? QColor(230, 90, 60) : QColor(235, 235, 235));
    p.drawPolygon(dach);
    // Without this the wall rectangle would be filled with the roof's colour.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(traufeL + QPointF(b * 0.08, 0), QSizeF(b * 0.84, h * 0.4)));
    const QColor rot(200, 30, 30);
    // The sketch shows the kind only: any edge is marked on the ridge and any point at the ridge's
    // left end.
    if (haupt == htDachkanten) {
        p.setPen(QPen(rot, 5));
        p.drawLine(firstL, firstR);
    } else if (haupt == htDachpunkte) {
        p.setPen(Qt::NoPen);
        p.setBrush(rot);
        p.drawEllipse(firstL, 7, 7);
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(rect.left(), o.y() + h + 10, rect.width(), 40), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               name);
}

} // namespace

// Sets up the page, the tree's callbacks, the tool buttons and the developer menu. The page needs
// both TabSheet13 and the tree; the tree's callbacks need only the tree, and the buttons are made
// in either case.
void TMassen::ManuelleMassenEinrichten()
{
    QWidget* seite = PageControl1->findChild<QWidget*>(QStringLiteral("TabSheet13"));
    if (seite && manuelleMassenTree) {
        // The page comes with its (empty) field layout: the splitter takes
        // its room.
        auto* Splitter7 = new QSplitter(Qt::Horizontal, seite);
        Splitter7->setObjectName(QStringLiteral("Splitter7"));
        if (auto* l = qobject_cast<QBoxLayout*>(seite->layout())) {
            // Spacers would take room from the splitter. The loop runs backwards because takeAt
            // moves up the items behind, and takeAt gives up ownership, hence the delete.
            for (int i = l->count() - 1; i >= 0; --i)
                if (l->itemAt(i)->spacerItem())
                    delete l->takeAt(i);
            l->insertWidget(0, Splitter7, 1);
        } else
            (new QHBoxLayout(seite))->addWidget(Splitter7);
        // A new parent hides a widget in Qt, so show must follow.
        manuelleMassenTree->setParent(Splitter7);
        manuelleMassenTree->show();
        manuelleMassenTree->SetColumns({Translate(QStringLiteral("Dachort")), Translate(QStringLiteral("Menge"))});
        manuelleMassenTree->SetEditable(true);
        manuelleMassenTree->setMinimumWidth(440);
        manuelleMassenTree->header()->setStretchLastSection(true);
        manuelleMassenTree->header()->resizeSection(0, 330);
        Splitter7->addWidget(manuelleMassenTree);
        auto* Panel28 = new QWidget(Splitter7);
        Panel28->setObjectName(QStringLiteral("Panel28"));
        auto* rechts = new QVBoxLayout(Panel28);
        rechts->setContentsMargins(4, 0, 0, 0);
        DachortPB = new QWidget(Panel28);
        DachortPB->setObjectName(QStringLiteral("DachortPB"));
        // A plain widget that does not draw itself: its events pass this window's filter first,
        // and DachortPBPaint does the drawing.
        DachortPB->installEventFilter(this);
        rechts->addWidget(DachortPB, 1);
        auto* Panel27 = new QWidget(Panel28);
        Panel27->setObjectName(QStringLiteral("Panel27"));
        auto* unten = new QHBoxLayout(Panel27);
        unten->setContentsMargins(0, 4, 0, 4);
        auto* Button3 = new QPushButton(Translate(QStringLiteral("Alle Mengen auf Null setzen")), Panel27);
        Button3->setObjectName(QStringLiteral("Button3"));
        connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
        // The insertion of page 25, where the tool bar with the insert
        // button is not shown.
        auto* uebernehmen = new QPushButton(Translate(QStringLiteral("manuelle Massen übernehmen")), Panel27);
        uebernehmen->setObjectName(QStringLiteral("ManuelleMassenUebernehmen"));
        // Runs the same command as SpeedButton22 and names it as the sender; the member is read at
        // the click, not here.
        connect(uebernehmen, &QPushButton::clicked, this, [this] { SpeedButton22Click(SpeedButton22); });
        unten->addWidget(Button3);
        unten->addWidget(uebernehmen);
        unten->addStretch(1);
        rechts->addWidget(Panel27);
        Splitter7->setStretchFactor(1, 1);
    }
    if (manuelleMassenTree) {
        // A column below 0 is read as column 0, so the location is shown; columns above 1 and
        // nodes without an item stay empty.
        manuelleMassenTree->OnGetText = [](TVirtualNode* node, int spalte) {
            TManuelleMasse* m = masseVon(node);
            if (!m || spalte > 1)
                return QString();
            QString text;
            m->GetHint(text, spalte < 0 ? 0 : spalte, false);
            return text;
        };
        manuelleMassenTree->OnEditing = editierbar;
        manuelleMassenTree->OnNewText = [this](TVirtualNode* node, int, const QString& text) {
            TManuelleMasse* m = masseVon(node);
            if (!m)
                return;
            // A text that is no number raises here; the item keeps its quantity.
            m->SetMenge(StrToFloat(text));
            manuelleMassenTree->viewport()->update();
        };
        connect(manuelleMassenTree, &TBaseVirtualTree::FocusChanged, this,
                [this](TVirtualNode* n, int c) { manuelleMassenTreeFocusChanged(n, c); });
        InitManuelleMassenTree();
    }

    // The " Manuell " tool group.
    auto knopf = [this](const char* name, const QString& text, const QString& hint) {
        // The tool group is the parent and frees the button; the caller connects the click.
        auto* b = new TSpeedButton(gbManuelleDachorte);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->SetHint(hint);
        return b;
    };
    SpeedButton79 = knopf("SpeedButton79", QStringLiteral("MF"),
                          Translate(QStringLiteral("Manuelle Dachfläche  erzeugen (ohne CAD)")));
    connect(SpeedButton79, &QToolButton::clicked, this, [this] { manuelleFlaecheNeu(); });
    SpeedButton80 = knopf("SpeedButton80", QStringLiteral("MK"), Translate(QStringLiteral("Manuelle Dachkante erzeugen")));
    connect(SpeedButton80, &QToolButton::clicked, this, [this] { SpeedButton80Click(); });
    SpeedButton82 = knopf("SpeedButton82", QStringLiteral("MP"), Translate(QStringLiteral("manuellen Dachpunkt erzeugen")));
    connect(SpeedButton82, &QToolButton::clicked, this, [this] { SpeedButton82Click(); });
    TSpeedButton* seiteKnopf =
        knopf("ManuelleMassenSeite", QStringLiteral("MM"), Translate(QStringLiteral("manuelle Massen eingeben")));
    seiteKnopf->setProperty("Tag", 25);
    connect(seiteKnopf, &QToolButton::clicked, this, [this, seiteKnopf] { SpeedButton18Click(seiteKnopf); });

    btnWindSog = new TSpeedButton(gbAllgemein);
    btnWindSog->setObjectName(QStringLiteral("btnWindSog"));
    btnWindSog->setText(QStringLiteral("WS"));
    btnWindSog->SetHint(Translate(QStringLiteral("Windsog|Windsogberechnung")));
    btnWindSog->setCheckable(true);
    btnWindSog->installEventFilter(new LinksklickFilter(btnWindSog, [this](Qt::MouseButton b) { btnWindSogMouseDown(b); }));

    // The developer menu: only with the developer flag, which nothing in the
    // program sets.
    Profiler1 = MainMenu1->addMenu(QStringLiteral("&Intern"));
    Profiler1->setObjectName(QStringLiteral("Profiler1"));
    Profiler1->menuAction()->setVisible(Entwicklermodus);
    WindsogoptionenimProjektzurcksetzen1 = Profiler1->addAction(QStringLiteral("Windsogoptionen im Projekt zurücksetzen"));
    WindsogoptionenimProjektzurcksetzen1->setObjectName(QStringLiteral("WindsogoptionenimProjektzurcksetzen1"));
    connect(WindsogoptionenimProjektzurcksetzen1, &QAction::triggered, this,
            [this] { WindsogoptionenimProjektzurcksetzen1Click(); });
    GespeicherteWindsogflcheladen1 = Profiler1->addAction(QStringLiteral("Gespeicherte Windsogfläche laden"));
    GespeicherteWindsogflcheladen1->setObjectName(QStringLiteral("GespeicherteWindsogflcheladen1"));
    connect(GespeicherteWindsogflcheladen1, &QAction::triggered, this, [this] { GespeicherteWindsogflcheladen1Click(); });
    Flachdach1 = Profiler1->addAction(QStringLiteral("Flachdach..."));
    Flachdach1->setObjectName(QStringLiteral("Flachdach1"));
    connect(Flachdach1, &QAction::triggered, this, [this] { Flachdach1Click(); });
    QAction* bitmap = Profiler1->addAction(QStringLiteral("Bitmap einlesen und vektorisieren"));
    bitmap->setObjectName(QStringLiteral("Bitmapeinlesenundvektorisieren1"));
    connect(bitmap, &QAction::triggered, this, [this] {
        const QString datei = BildDateiDialogHook(this);
        if (datei.isEmpty())
            return;
        TBMPImportForm form(this);
        form.LoadBitmap(datei);
        form.exec();
    });
}

void TMassen::Flachdach1Click()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    projekt->SetSchneideModus(1);
    TDach leer;
    leer.Name = QStringLiteral("Flachdach");
    // leer ends with this function, so the project gets a clone to own.
    projekt->Add(leer.Clone());
    Draufsicht1Click();
    NeuZeichnenClick();
}

void TMassen::InitManuelleMassenTree()
{
    const TBaumAktualisierung klammer(*manuelleMassenTree);
    // The nodes point into ManuelleMassenItems, so they are cleared before the assignment below
    // frees the old items.
    manuelleMassenTree->Clear();
    ManuelleMassenItems = ManuelleMassenVorlage();
    std::function<void(TVirtualNode*, TManuelleMasse*)> einhaengen = [&](TVirtualNode* parent, TManuelleMasse* m) {
        // Each node carries its item as data, which masseVon reads back; a child of another class
        // is left out with all below it.
        TVirtualNode* node = manuelleMassenTree->AddChild(parent, m);
        for (int i = 0; i < m->Count(); ++i)
            if (auto* kind = dynamic_cast<TManuelleMasse*>(m->Child(i)))
                einhaengen(node, kind);
    };
    for (const auto& gruppe : ManuelleMassenItems)
        einhaengen(nullptr, gruppe.get());
}

void TMassen::manuelleMassenTreeFocusChanged(TVirtualNode* node, int column)
{
    // A leaf focused in column 0 opens the editor in column 1 as well, for editierbar(node, 1)
    // holds there; a group never opens it.
    if (editierbar(node, column) || (editierbar(node, 1) && column == 0)) {
        // Typing starts in the quantity at once.
        manuelleMassenTree->EditNodeColumn(node, 1);
    }
    // The picture follows the focus; without the page there is no widget to repaint.
    if (DachortPB)
        DachortPB->update();
}

void TMassen::DachortPBPaint()
{
    QString name;
    if (TManuelleMasse* m = masseVon(manuelleMassenTree->FocusedNode()))
        m->GetHint(name, 0, false);
    // The file is looked up and loaded only when the name changes, not at each repaint. Clearing
    // the image first matters: with no file, or one that fails to load, it stays null and the
    // sketch is drawn.
    if (name != DachortBildName) {
        DachortBildName = name;
        DachortBild = QImage();
        const QString datei = DachortBildDatei(name);
        if (!datei.isEmpty())
            DachortBild.load(datei);
    }
    QPainter p(DachortPB);
    if (!DachortBild.isNull()) {
        p.drawImage(QPoint(0, 0), DachortBild);
        return;
    }
    p.fillRect(DachortPB->rect(), DachortPB->palette().window());
    if (TManuelleMasse* m = masseVon(manuelleMassenTree->FocusedNode()))
        DachortSkizze(p, DachortPB->rect(), m->DachortGUID, name);
}

// Sets leaves only; groups are passed through to reach them. This changes the typed items, not the
// project, until they are taken over.
void TMassen::Button3Click()
{
    const TBaumAktualisierung klammer(*manuelleMassenTree);
    std::function<void(TManuelleMasse*)> nullen = [&](TManuelleMasse* m) {
        if (m->Count() == 0) {
            m->SetMenge(0);
            return;
        }
        for (int i = 0; i < m->Count(); ++i)
            if (auto* kind = dynamic_cast<TManuelleMasse*>(m->Child(i)))
                nullen(kind);
    };
    for (const auto& gruppe : ManuelleMassenItems)
        nullen(gruppe.get());
    manuelleMassenTree->viewport()->update();
}

void TMassen::ManuelleMassenUebernehmen()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    manuelleMassenTree->EndEditNode();
    // Only the top groups are passed, as plain pointers in tree order; ManuelleMassenItems keeps
    // owning them.
    std::vector<TManuelleMasse*> oberste;
    for (TVirtualNode* n = manuelleMassenTree->RootNode()->FirstChild(); n; n = n->NextSibling())
        oberste.push_back(masseVon(n));
    // The project's list is replaced; one undo step brings the old one back.
    SaveForUndo(Translate(QStringLiteral("manuelle Massen übernehmen")));
    UebernimmManuelleMassen(*projekt->GetManuelleMassen(), oberste);
    projekt->SetModified(true);
    PageControl1->setCurrentWidget(Testvyk);
    PageControl2->setCurrentIndex(0);
    // Marks are cleared before SetupInspektor, which builds the tree anew with the quantities just
    // taken over.
    projekt->SetSelected(false);
    SetupInspektor();
}

void TMassen::manuelleFlaecheNeu()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    // Tested before the undo step: without the list nothing is added and no step may be left
    // behind.
    TCADBase* liste = projekt->GetNummerierungsliste(0);
    if (!liste)
        return;
    SaveForUndo(Translate(QStringLiteral("Manuelle Dachfläche erzeugen")));
    auto* flaeche = new TManuelleDachflaeche;
    if (!ManuelleFlaecheVorlage.Name.isEmpty())
        flaeche->Name = ManuelleFlaecheVorlage.Name;
    if (ManuelleFlaecheVorlage.Gaube != 0)
        flaeche->SetUnterTyp(itGaube);
    flaeche->SetNeigung(ManuelleFlaecheVorlage.Neigung);
    flaeche->SetSparrenlaenge(ManuelleFlaecheVorlage.Sparrenlaenge);
    // Set after pitch and rafter length, so no later setter here can change the area from the
    // template.
    flaeche->SetMenge(ManuelleFlaecheVorlage.Flaeche);
    liste->Add(flaeche);
    projekt->SetModified(true);
    SetupInspektor();
}

// Works without a project and changes nothing; SpeedButton82Click answers in the same way.
void TMassen::SpeedButton80Click()
{
    JournalMessageDlg(QStringLiteral("Die manuelle Eingabe von Dachkanten ist nicht verfügbar."),
                      TMsgDlgType::mtInformation, mbOK);
}

void TMassen::SpeedButton82Click()
{
    JournalMessageDlg(QStringLiteral("Die manuelle Eingabe von Dachpunkten ist nicht verfügbar."),
                      TMsgDlgType::mtInformation, mbOK);
}

void TMassen::btnWindSogMouseDown(Qt::MouseButton taste)
{
    // The filter reports every mouse button, and the press is swallowed even when this returns.
    if (taste != Qt::LeftButton)
        return;
    // The button is checkable but is set back at each left press, so it does not stay down.
    btnWindSog->setChecked(false);
    // Null when the detail object is missing or no face; it goes to the hook as it is.
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    if (WindsogSteildachDialogHook) {
        // The run refreshes the project, which frees the edges and roof
        // points the tree's groups refer to; the tree is built anew after it.
        InspektorLeeren();
        WindsogSteildachDialogHook(flaeche);
        SetupInspektor();
    } else
        JournalMessageDlg(Translate(QStringLiteral("Die Windsogberechnung für Steildächer ist in dieser Version nicht "
                                                   "enthalten.")),
                          TMsgDlgType::mtInformation, mbOK);
}

void TMassen::WindsogoptionenimProjektzurcksetzen1Click()
{
    if (AktuellesProjekt)
        AktuellesProjekt->Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 0);
}

void TMassen::GespeicherteWindsogflcheladen1Click()
{
    // The current project goes: unsaved changes first.
    if (!AenderungenGesichert())
        return;
    // The empty project is in place before a file is chosen, so it is what remains after a
    // cancelled dialog or an unreadable file.
    ProjektErsetzen(std::make_unique<TProjekt>());
    SetupInspektor();
    TDateiDialog dialog;
    dialog.InitialDir = QDir::tempPath();
    if (!dialog.Execute(this))
        return;
    QFile datei(dialog.FileName);
    if (!datei.open(QIODevice::ReadOnly)) {
        JournalMessageDlg(Format(Translate(QStringLiteral("Die Datei %s kann nicht gelesen werden.")),
                                 {dialog.FileName}),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    // Held by unique_ptr while reading, so an exception from the reader still frees the building.
    auto dach = std::make_unique<TDach>();
    {
        TQivWriteReader reader(&datei, false);
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
            // An object that is no TCADBase stays with objekt and is freed at the end of the pass;
            // release gives up the others before dach takes them, so none has two owners.
            if (auto* cad = dynamic_cast<TCADBase*>(objekt.get())) {
                objekt.release();
                dach->Add(cad);
            }
        }
    }
    // Added only when both passes are done, after the reader has gone.
    AktuellesProjekt->Add(dach.release());
    PageControl1->setCurrentWidget(Testvyk);
    Redraw(this, true);
}
