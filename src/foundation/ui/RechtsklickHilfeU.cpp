/*
 * Answers a right click on a control or menu item with a help box, and replaces Qt's tool tips
 * with a large hint window. An event filter on the application finds the target under the pointer
 * on the button release; ShowHelpBox stores title, key and search text in the shared state, and
 * BuildHelpBox, queued behind the event, makes the box from them. Videos and the search window
 * come through hooks that may be unset. RechtsklickHilfeInitialization needs an existing
 * application object and must run before clicks or tool tips are handled here.
 */
#include "foundation/ui/RechtsklickHilfeU.h"

#include "foundation/Logfile.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/platformShell.h"
#include "foundation/ui/BaseFormU.h"
#include "foundation/ui/MaskenStilU.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <utility>


namespace {

const char kHelpContextProperty[] = "HelpContext";
const char kOwnMouseProperty[] = "eigeneMaustasten";
const char kOwnMenuProperty[] = "eigenesKontextmenue";
// Marks the help box by object name: ControlTarget offers no help inside it, and BuildHelpBox does
// not take such a window as parent.
const QString kBoxName = QStringLiteral("RechtsklickHilfeBox");

} // namespace

QString HelpHintLine()
{
    return QStringLiteral("Für mehr Hilfe, klicke mit der rechten Maustaste");
}

// --- help topics -------------------------------------------------------------------

const QList<THilfeThema>& HilfeThemen()
{
    // A row holds number, parent number and title. The parent -1 marks the root, and
    // HelpSearchText relies on that to tell main topics from deeper ones, so a new row needs the
    // number of an existing row as parent.
    static const QList<THilfeThema> table = {
        {100, -1, "Lirbo Anwenderhilfe - Startseite"},
        {101, 100, "Installation"},
        {102, 100, "Starten des Programmes"},
        {105, 100, "Bedienungsgrundlagen"},
        {110, 100, "Weiterführende Themen"},
        {111, 100, "Anwendungsbeispiele"},
        {109, 102, "Erste Schritte"},
        {109003, 109, "1. Schritt: Definition Dach"},
        {109005, 109, "2. Schritt: Ausgabe und Datenübergabe"},
        {310906, 109003, "Wahl des Dachtyps"},
        {310907, 109003, "Projekt: \"Tutorial\" (Satteldach)"},
        {310908, 109003, "Konstruktionsansicht"},
        {310909, 109003, "Turm hinzufügen"},
        {310911, 109003, "Dachwohnfenster hinzufügen"},
        {310913, 109003, "Abschluss \"Definition Dach\""},
        {31090701, 310907, "Eingabewerte"},
        {31091001, 310909, "Hilfspunkte setzen"},
        {31091002, 310909, "Auswahl \"Turm\""},
        {31091003, 310909, "Platzierung mit Koordinatenwerten"},
        {31091004, 310909, "Platzierung mit Mauszeiger"},
        {3109111, 310911, "Eingabe und Auswahl der Fenstereigenschaften"},
        {31091701, 109005, "Standard Aufmaß"},
        {10501, 105, "Menüleiste"},
        {10502, 105, "Karteireiter"},
        {1050101, 10501, "Datei"},
        {1050102, 10501, "Bearbeiten"},
        {2050103, 10501, "Ausgabe / Export"},
        {1050103, 10501, "Ansicht"},
        {1050104, 10501, "Gebäude"},
        {1050105, 10501, "Einstellungen"},
        {1050106, 10501, "Hilfe"},
        {105010101, 1050101, "Neues Projekt anlegen"},
        {105010102, 1050101, "Projekt Öffnen"},
        {105010103, 1050101, "Projekt Speichern"},
        {205010104, 1050101, "Projekt speichern unter"},
        {205010105, 1050101, "Beenden"},
        {205010201, 1050102, "Rückgängig"},
        {205010202, 1050102, "Kopieren"},
        {205010203, 1050102, "Ausschneiden"},
        {205010204, 1050102, "Einfügen"},
        {105010104, 2050103, "Standard Aufmaß"},
        {205010401, 1050103, "Symbolleisten"},
        {205010402, 1050103, "Draufsicht"},
        {205010403, 1050103, "von links"},
        {205010404, 1050103, "von rechts"},
        {205010405, 1050103, "von vorn"},
        {205010406, 1050103, "von hinten"},
        {205010407, 1050103, "Ohne Zoom"},
        {205010408, 1050103, "Mehr Zoom"},
        {205010409, 1050103, "Weniger Zoom"},
        {205010411, 1050103, "Anzeigen"},
        {2050104011, 205010401, "Allgemein"},
        {2050104012, 205010401, "Ansicht"},
        {2050104013, 205010401, "Mausfunktionen"},
        {2050104014, 205010401, "Konstruktion"},
        {2050104015, 205010401, "Punktfunktionen"},
        {2050104016, 205010401, "Hilfslinien"},
        {2050104018, 205010401, "Dachsystemteile"},
        {2050104111, 205010411, "Kantenfarben"},
        {2050104112, 205010411, "Flächennummern"},
        {2050104113, 205010411, "Wände"},
        {2050104114, 205010411, "Dachflächen"},
        {2050104116, 205010411, "Koordinatenkreuz"},
        {2050104117, 205010411, "Inspektor"},
        {205010501, 1050104, "Drehen"},
        {205010502, 1050104, "Verschieben"},
        {105010502, 1050105, "Aufmaß"},
        {105010503, 1050105, "Programmeinstellungen"},
        {2050105031, 105010503, "Allgemeine Einstellungen"},
        {2050105032, 105010503, "Drucker"},
        {2050105033, 105010503, "Kalkulation"},
        {205010701, 1050106, "Hilfe"},
        {205010702, 1050106, "Hilfe-Assistent"},
        {205010704, 1050106, "Mitteilung an Nox Systems"},
        {205010705, 1050106, "Aktuelle Änderungen"},
        {205010706, 1050106, "Aktuelle Programmversion installieren"},
        {205010707, 1050106, "Programminfo"},
        {205010708, 1050106, "Online Support"},
        {2050107021, 205010702, "Hinweise immer anzeigen"},
        {1050201, 10502, "Funktionen"},
        {1050202, 10502, "Dachtypen"},
        {104, 10502, "Gauben und Dachaufbauten"},
        {10301, 1050202, "Pultdach"},
        {10302, 1050202, "Satteldach"},
        {10303, 1050202, "Walmdach"},
        {10304, 1050202, "Krüppelwalmdach"},
        {10305, 1050202, "Zeltdach"},
        {10306, 1050202, "Turm"},
        {10307, 1050202, "Mansarddach Typ 1"},
        {10308, 1050202, "Mansarddach Typ 2"},
        {10309, 1050202, "Winkelbau Typ 1"},
        {10310, 1050202, "Winkelbau Typ 2"},
        {10311, 1050202, "T-Bau"},
        {10312, 1050202, "Tonnendach"},
        {10401, 104, "Schleppgaube"},
        {10402, 104, "Satteldachgaube"},
        {10403, 104, "Walmgaube"},
        {10404, 104, "Krüppelwalmgaube"},
        {10405, 104, "Spitzgaube"},
        {30406, 104, "Trapezgaube"},
        {30407, 104, "Tonnengaube"},
        {30408, 104, "Schweifgaube"},
        {30409, 104, "Fledermausgaube"},
        {10420, 104, "Kamin"},
        {10421, 104, "Dachfenster"},
        {10422, 104, "Freie Dachöffnung"},
        {1101, 110, "Bereich Technik / Dachausmittlung"},
        {11001, 1101, "Dachverschneidungen"},
        {11003, 1101, "Detailbearbeitung mithilfe \"Konstruktion\""},
        {11004, 1101, "Arbeiten mit freien Grundrissen"},
        {11005, 1101, "Arbeiten mit dem Neigungsrechner"},
        {11006, 1101, "Rinnenfunktionen"},
        {11008, 1101, "Anzeige der Dachfläche im Detailmodus"},
        {2100101, 11001, "Dachverschneidung mittels Gebäudeplatzierung"},
        {2100102, 11001, "Dachverschneidungen mittels Hilfspunkte"},
        {10, 11003, "Freie Wandfläche erzeugen"},
        {9, 11003, "Freie Dachfläche erzeugen"},
        {25, 11003, "Hilfslinien"},
        {30, 11003, "Hilfspunkte"},
        {26, 25, "Hilfslinie parallel"},
        {27, 25, "Freie Hilfslinie"},
        {31, 25, "Hilfslinie zwischen der Ebene von 2 Flächen"},
        {1100301, 30, "Punktfunktionen"},
        {29, 1100301, "Eingabe eines Punktes über seine Koordinaten"},
        {18, 1100301, "Punkt relativ"},
        {6, 1100301, "Punkt in der Mitte zwischen zwei anderen Punkten"},
        {7, 1100301, "Schnittpunkt einer Kante mit einer Fläche"},
        {8, 1100301, "Schnittpunkt zweier Strecken"},
        {14, 1100301, "Schnittpunkt dreier Flächen"},
        {15, 1100301, "Punkt auf einer Kante definieren"},
        {16, 1100301, "Punkt auf Linienmitte"},
        {21, 1100301, "Punkt zwischen zwei Punkten"},
        {32, 1100301, "Punkt in Ebene projizieren"},
        {1, 1100301, "Senkrechte Verbindung eines Punktes zu einer Flächenebene"},
        {28, 1100301, "Lot eines Punktes auf eine Kante"},
        {1100601, 11006, "Neuen Ablauf einfügen"},
        {1100602, 11006, "Neuen Hochpunkt einfügen"},
        {11101, 111, "Beispiel 1 - Traufverlängerung"},
        {11102, 111, "Beispiel 2 - Dachverschneidung mittels Gebäudeplatzierung"},
        {11103, 111, "Beispieldächer"},
    };
    return table;
}

namespace {

// Linear search that returns the first match. Unknown numbers give null, and so does -1, which
// makes the root's parent lookup come back empty.
const THilfeThema* FindTopic(qint64 id)
{
    for (const THilfeThema& t : HilfeThemen())
        if (t.Id == id)
            return &t;
    return nullptr;
}

} // namespace

bool IsHelpTopic(qint64 id)
{
    return FindTopic(id) != nullptr;
}

QString HelpSearchText(qint64 helpContext)
{
    // Zero means no topic and 100 is the start page; neither gives a useful search, so the result
    // is empty and ShowHelpBox takes its fallback text.
    const THilfeThema* topic = helpContext == 0 || helpContext == 100 ? nullptr : FindTopic(helpContext);
    if (!topic)
        return {};
    const THilfeThema* parent = FindTopic(topic->ParentId);
    // A topic directly below the root is searched by its own title, a deeper one by its parent's.
    // 101 has parent 100, whose parent is -1, and gives "Installation"; 10302 has parent 1050202
    // and gives "Dachtypen".
    if (!parent || parent->ParentId < 0)
        return QString::fromUtf8(topic->Titel);
    return QString::fromUtf8(parent->Titel);
}

// --- controls ----------------------------------------------------------------------

qint64 HelpContextOf(const QObject* object)
{
    // TBitBtn keeps the number in a member of its own, other objects in a dynamic property. A
    // missing property or a null object reads as 0, which means no topic.
    if (auto* bit = qobject_cast<const TBitBtn*>(object))
        return bit->HelpContext();
    return object ? object->property(kHelpContextProperty).toLongLong() : 0;
}

void SetHelpContext(QObject* object, qint64 helpContext)
{
    // TBitBtn takes an int: the largest number in the topic table, 2050107021, still fits into 32
    // bits, and a new topic number must do so too. A null object is ignored.
    if (auto* bit = qobject_cast<TBitBtn*>(object))
        bit->SetHelpContext(int(helpContext));
    else if (object)
        object->setProperty(kHelpContextProperty, helpContext);
}

void SetOwnMouseHandling(QWidget* control, bool own)
{
    // Read by HasOwnContextHandling on the control itself; unlike the context menu mark, it does
    // not reach the control's children.
    control->setProperty(kOwnMouseProperty, own);
}

void SetOwnContextMenu(QWidget* control, bool own)
{
    // PopupUpToForm looks for this mark on the parents too, so setting it on a panel also takes
    // the right-click help from the controls inside it.
    control->setProperty(kOwnMenuProperty, own);
}

QString CleanCaption(const QString& caption)
{
    // The doubled "&&" must be hidden before single accelerators are removed, or both characters
    // would go. "&Speichern && Beenden..." becomes "Speichern & Beenden".
    const QChar guard(0xE000); // stands for a protected "&&" meanwhile
    QString s = caption;
    s.replace(QStringLiteral("&&"), QString(guard));
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    s.replace(guard, QLatin1Char('&'));
    s.remove(QStringLiteral("..."));
    return s;
}

namespace {

// Only the custom and the actions policy count, besides the explicit mark. A control with Qt's
// default policy has no popup menu in this sense, even if Qt would show a standard menu for it.
bool HasPopupMenu(const QWidget* w)
{
    return w->contextMenuPolicy() == Qt::CustomContextMenu || w->contextMenuPolicy() == Qt::ActionsContextMenu
        || w->property(kOwnMenuProperty).toBool();
}

// The control itself or a parent up to its window has a popup menu.
bool PopupUpToForm(const QWidget* control)
{
    // The walk includes the window and stops there, so a popup menu of the window that owns a
    // dialog does not affect the dialog's controls.
    for (const QWidget* w = control; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (HasPopupMenu(w))
            return true;
    return false;
}

// The control a point belongs to: a scroll area for its viewport.
QWidget* OwnerControl(QWidget* w)
{
    // childAt finds the viewport of a text field or list, which is a plain widget. Without this
    // step the type checks that follow would not recognise the control around it.
    if (w && w->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w->parentWidget()); area && area->viewport() == w)
            return area;
    return w;
}

// A tab widget and the tab bar inside it lead to the same tab widget; a tab bar used on its own
// gives null and has to be handled by the caller.
QTabWidget* TabWidgetOf(const QWidget* c)
{
    if (auto* tabs = qobject_cast<const QTabWidget*>(c))
        return const_cast<QTabWidget*>(tabs);
    auto* bar = qobject_cast<const QTabBar*>(c);
    return bar ? qobject_cast<QTabWidget*>(bar->parentWidget()) : nullptr;
}

// The tab under a screen point, -1 for none.
int TabAt(const QWidget* c, const QPoint& globalPos)
{
    // A free tab bar is asked directly. The result is -1 beside the tabs as well as for a control
    // that has none.
    QTabWidget* tabs = TabWidgetOf(c);
    const QTabBar* bar = tabs ? tabs->tabBar() : qobject_cast<const QTabBar*>(c);
    return bar ? bar->tabAt(bar->mapFromGlobal(globalPos)) : -1;
}

// Other kinds of control give an empty text, which sends ControlHelpTitle on to the tool tip.
QString CaptionOf(const QWidget* c)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(c))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(c))
        return label->text();
    return {};
}

} // namespace

bool HasHelpText(const QWidget* control)
{
    // Decides on the hint line, the help box and the developer list alike. Text fields are missing
    // on purpose of the checks here: ControlTarget handles them earlier through IsPlainInputField.
    return qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLabel*>(control)
        || qobject_cast<const QTabBar*>(control) || qobject_cast<const QTabWidget*>(control);
}

bool HasOwnContextHandling(const QWidget* control)
{
    // The mouse mark counts on the control alone, a popup menu also on its parents up to the
    // window.
    return control->property(kOwnMouseProperty).toBool() || PopupUpToForm(control);
}

// A field that merely has Qt's standard edit menu counts as plain: ControlTarget finds help for
// it, and the filter then swallows the standard menu on a right click.
bool IsPlainInputField(const QWidget* control)
{
    const bool edit = qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control)
        || qobject_cast<const QTextEdit*>(control);
    return edit && !PopupUpToForm(control);
}

QString ControlHelpTitle(const QWidget* control)
{
    // The first text that is not empty wins: caption, then the part of the tool tip before the
    // first "|", then the object name. A tool tip "Zoom|Zeigt alles" gives "Zoom". If the three
    // are empty, so is the title.
    QString title = CleanCaption(CaptionOf(control));
    if (title.isEmpty())
        title = control->toolTip().section(QLatin1Char('|'), 0, 0).trimmed();
    if (title.isEmpty())
        title = control->objectName();
    return title;
}

QString HintTextFor(const QWidget* control, const QString& hint)
{
    // The line is promised only where a right click is not claimed by the control or its popup
    // menu. The last test keeps it from being added twice. TGrosserHinweis::SetHint later finds
    // this exact line again to set it in a different font.
    if (control && !hint.trimmed().isEmpty() && HasHelpText(control) && !HasOwnContextHandling(control)
        && !hint.contains(HelpHintLine()))
        return hint + QStringLiteral("\r\n") + HelpHintLine();
    return hint;
}

// --- state of the unit -------------------------------------------------------------

std::function<THilfeVideoSuche()> HilfeVideoIndexHook;
// Unset or returning false, it leaves the button for the knowledge base disabled in the box.
std::function<bool()> HilfeSucheVerfuegbarHook;
// Called with the search text after the help box was told to close; unset, the click just closes
// the box.
std::function<void(const QString& suchtext)> HilfeSucheHook;

namespace {

// State shared by the functions here and the event filter. The widgets are held in QPointers
// because the box deletes itself on closing and a control can go with its window; both then read
// as null.
struct HilfeState {
    // Written by ShowHelpBox and read later by BuildHelpBox, when the event loop gets to it.
    TRechtsklickHilfe request;
    QPointer<QDialog> box;
    QPointer<QWidget> hintControl;
    THilfeVideoSuche videos;
    bool indexTried = false;
};

HilfeState& state()
{
    static HilfeState s;
    return s;
}

// The help-context number of a control at a point: the tab's page, else the
// first control up to the window with a topic other than the root.
qint64 GetHelpContextAt(const QWidget* c, const QPoint& globalPos)
{
    // The page's own topic beats that of the tab widget, so two tabs can lead to different help.
    if (QTabWidget* tabs = TabWidgetOf(c)) {
        const int tab = TabAt(c, globalPos);
        if (tab >= 0 && IsHelpTopic(HelpContextOf(tabs->widget(tab))))
            return HelpContextOf(tabs->widget(tab));
    }
    // Numbers without a topic, and the start page 100, are passed over, so a button without a
    // number takes that of its group or window. The search ends at the window with 0 for none.
    for (const QWidget* w = c; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const qint64 h = HelpContextOf(w);
        if (h != 100 && IsHelpTopic(h))
            return h;
    }
    return 0;
}

void LoadVideoIndex()
{
    HilfeState& s = state();
    // The index is asked for when the first box is built and then kept until ResetVideoIndex.
    // Without a hook the search function stays empty and the box shows no videos.
    if (s.indexTried)
        return;
    s.indexTried = true; // a failure is not retried
    if (HilfeVideoIndexHook)
        s.videos = HilfeVideoIndexHook();
}

QRect WorkArea()
{
    // The fixed rectangle stands in when no screen is reported, so the size calculations keep a
    // usable area.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Places a button at the running height and moves that on by 40 pixels: 32 for the height
// BuildHelpBox gives the button later, 8 for the gap.
QPushButton* AddBoxButton(QDialog* box, const QString& caption, int& top)
{
    auto* button = new QPushButton(caption, box);
    // Buttons in a QDialog become the default when focused; switched off, Enter stays with the
    // knowledge base button, which is set as default explicitly.
    button->setAutoDefault(false);
    button->move(12, top);
    top += 40;
    return button;
}

// Runs from the event loop, after the click that asked for it. It reads the stored request at this
// moment, so of several quick requests the last one counts.
void BuildHelpBox()
{
    HilfeState& s = state();
    LoadVideoIndex();
    const THilfeVideos treffer = s.videos ? s.videos(s.request.Schluessel, s.request.Titel) : THilfeVideos();
    // Only sets the minimum width; which video buttons appear depends on the list itself.
    const bool found = treffer.Eingetragen;

    // At most one box exists. The old one is disconnected and deleted at once; if the user already
    // closed it, the pointer is null.
    if (s.box) {
        s.box->disconnect();
        delete s.box.data();
    }
    auto* box = new QDialog(nullptr, Qt::Dialog);
    box->setObjectName(kBoxName);
    // Closing deletes the box, which clears the QPointer, so HelpBox() then reports null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("Hilfe: ") + s.request.Titel);
    int w = found ? 460 : 340;
    int top = 12;
    QList<QPushButton*> buttons;

    const QList<THilfeVideo>& videos = treffer.Videos;
    for (const THilfeVideo& video : videos) {
        QPushButton* b = AddBoxButton(box, QStringLiteral("Kurzvideo: ") + video.Titel, top);
        b->setToolTip(video.Adresse);
        // The address is captured by value because the list of videos is gone once this function
        // returns, long before the click.
        QObject::connect(b, &QPushButton::clicked, box, [box, address = video.Adresse] {
            OpenVideo(address);
            box->close();
        });
        buttons << b;
    }
    // Without a video a disabled button keeps the place and tells the user so.
    if (videos.isEmpty()) {
        QPushButton* b = AddBoxButton(box, QStringLiteral("Kurzvideo (noch nicht vorhanden)"), top);
        b->setEnabled(false);
        buttons << b;
    }
    // A copy for the lambda below: a later request may overwrite the shared one while this box is
    // still open.
    const QString suchtext = s.request.Suchtext;
    QPushButton* knowledge = AddBoxButton(box, QStringLiteral("Wissensbasis: ") + suchtext, top);
    knowledge->setToolTip(suchtext);
    knowledge->setDefault(true);
    // Without an installed search window there is nothing to open.
    knowledge->setEnabled(HilfeSucheVerfuegbarHook && HilfeSucheVerfuegbarHook());
    QObject::connect(knowledge, &QPushButton::clicked, box, [box, suchtext] {
        // Closing with WA_DeleteOnClose defers the deletion to the event loop, so the captured
        // text is still valid for the hook called next.
        box->close();
        if (HilfeSucheHook)
            HilfeSucheHook(suchtext);
    });
    buttons << knowledge;
    QPushButton* close = AddBoxButton(box, QStringLiteral("Schließen"), top);
    QObject::connect(close, &QPushButton::clicked, box, &QDialog::close);
    buttons << close;

    const QRect area = WorkArea();
    // The widest need of the title and the buttons decides, limited by the screen. With a base of
    // 340 and a need of 500, a work area 1920 wide gives 500; one only 400 wide limits the need to
    // 320, and the base of 340 wins.
    int t = qRound(box->fontMetrics().horizontalAdvance(box->windowTitle()) * 1.8) + 40;
    for (QPushButton* b : buttons)
        t = std::max(t, b->fontMetrics().horizontalAdvance(b->text()) + 40);
    w = std::max(w, std::min(t, area.width() - 80));
    for (QPushButton* b : buttons)
        b->resize(w, 32);
    // Margins of 12 on both sides add up to 24; below the last button, 32 high, another 12 make
    // 44.
    box->resize(w + 24, close->y() + 44);

    const QPoint cursor = QCursor::pos();
    // The box opens near the pointer but keeps 20 pixels to the right edge and 80 to the bottom.
    // With an area from 0 to 1920, a box 484 wide and the pointer at 1800, the left edge becomes
    // 1416. The outer maximum lets the top left corner win when the box is too large.
    const int left = std::max(area.left(), std::min(cursor.x(), area.left() + area.width() - box->width() - 20));
    const int boxTop = std::max(area.top(), std::min(cursor.y() + 60, area.top() + area.height() - box->height() - 80));
    QWidget* active = QApplication::activeWindow();
    // The active window becomes the parent, which keeps the box in front of it. The flags must be
    // passed along, or the box would turn into an embedded child. setParent hides a widget and
    // resets its position, so move and show have to follow it.
    if (active && active->objectName() != kBoxName)
        box->setParent(active, box->windowFlags());
    box->move(left, boxTop);
    s.box = box;
    box->show();
}

// Menus of the application, for the developer dump.
void DumpMenuItems(QStringList& lines, const QString& form, const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // A submenu's action often has no name of its own; the name of its menu then stands for
        // it, as in MenuItemTarget.
        const QString name = a->objectName().isEmpty() && a->menu() ? a->menu()->objectName() : a->objectName();
        // The same nine tab-separated columns as in DumpControls; a menu item has no place on the
        // screen here, so position -1 and size 0 are written.
        lines << QStringLiteral("%1\t%2\tTMenuItem\t%3\t%4\t-1\t-1\t0\t0")
                     .arg(form, name, CleanCaption(a->text()))
                     .arg(HelpContextOf(a));
        if (a->menu())
            DumpMenuItems(lines, form, a->menu()->actions());
    }
}

void DumpControls(QStringList& lines, const QString& form, const QWidget* w)
{
    for (QObject* child : w->children()) {
        auto* c = qobject_cast<QWidget*>(child);
        // A skipped control takes its children with it, so the contents of a tab page that is not
        // in front do not appear. Child windows are left to the loop over the top-level windows.
        if (!c || c->isWindow() || c->isHidden())
            continue;
        if (HasHelpText(c)) {
            // Written in screen coordinates, so entries from different windows can be compared.
            const QPoint origin = c->mapToGlobal(QPoint(0, 0));
            lines << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9")
                         .arg(form, c->objectName(), QLatin1String(c->metaObject()->className()), ControlHelpTitle(c))
                         .arg(HelpContextOf(c))
                         .arg(origin.x())
                         .arg(origin.y())
                         .arg(c->width())
                         .arg(c->height());
        }
        DumpControls(lines, form, c);
    }
}

// A developer's list of every help target of the visible windows.
void DumpHelpTargets()
{
    // Active only with this environment variable set to a file path. The list is made anew on a
    // right release that the filter counts.
    const QString path = qEnvironmentVariable("PELVIN_HILFE_DUMP");
    if (path.isEmpty())
        return;
    QStringList lines;
    for (QWidget* form : QApplication::topLevelWidgets()) {
        // An open menu is a top-level window too; the items of the menu bars are collected below
        // from the bars themselves.
        if (!form->isVisible() || qobject_cast<QMenu*>(form))
            continue;
        DumpControls(lines, form->objectName(), form);
        for (const QMenuBar* bar : form->findChildren<QMenuBar*>())
            DumpMenuItems(lines, form->objectName(), bar->actions());
    }
    // This runs inside an event handler, and an exception must not pass through Qt's event loop. A
    // failed save is logged and the click goes on.
    try {
        SaveFileAtomically(path, lines.isEmpty() ? QByteArray() : (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    } catch (const std::exception& e) {
        WriteLog(ExceptionMessage(e), llWarnung);
    }
}

// What a point yields for the help box: the text in its title bar, the topic number or 0, the
// search text for when no topic is known, and the key that the video search gets.
struct HelpTarget {
    QString title;
    qint64 helpContext = 0;
    QString fallback;
    QString key;
};

std::optional<HelpTarget> MenuItemTarget(QMenu* menu, const QPoint& globalPos)
{
    // Beside the items, on a separator or without a menu there is no target, and the click keeps
    // its normal effect.
    QAction* action = menu ? menu->actionAt(menu->mapFromGlobal(globalPos)) : nullptr;
    if (!action || action->isSeparator())
        return std::nullopt;
    const QString name =
        action->objectName().isEmpty() && action->menu() ? action->menu()->objectName() : action->objectName();
    HelpTarget t;
    // Named items are the program's own; others are read as the menu shows them.
    const QString text = name.isEmpty() ? action->text().left(200) : action->text();
    // Qt puts a shortcut behind a tab character in the item's text: "&Speichern\tStrg+S" gives
    // "Speichern".
    t.title = CleanCaption(text).section(QLatin1Char('\t'), 0, 0).trimmed();
    t.helpContext = name.isEmpty() ? 0 : HelpContextOf(action);
    t.key = name;
    t.fallback = t.title;
    return t;
}

std::optional<HelpTarget> ControlTarget(QWidget* window, const QPoint& globalPos)
{
    if (!window)
        return std::nullopt;
    // The receiver may be a control deep inside; starting from its window lets childAt find the
    // innermost control at the point.
    window = window->window();
    QWidget* c = window->childAt(window->mapFromGlobal(globalPos));
    // childAt gives null on an empty part of the window; the window itself then stands for the
    // point, but not for one outside it.
    if (!c && window->rect().contains(window->mapFromGlobal(globalPos)))
        c = window;
    c = OwnerControl(c);
    if (!c || window->objectName() == kBoxName)
        return std::nullopt;
    // Plain fields share one title, key and fallback text; only the topic number depends on the
    // place. The test must precede HasHelpText, which rejects text fields.
    if (IsPlainInputField(c))
        return HelpTarget{QStringLiteral("Eingabefelder"), GetHelpContextAt(c, globalPos),
                          QStringLiteral("Eingabefelder"), QStringLiteral("Eingabefeld")};
    if (!HasHelpText(c) || HasOwnContextHandling(c))
        return std::nullopt;
    QString title;
    // The tab under the pointer gives the title; beside the tabs it stays empty and falls back to
    // ControlHelpTitle.
    if (QTabWidget* tabs = TabWidgetOf(c)) {
        const int tab = TabAt(c, globalPos);
        if (tab >= 0)
            title = CleanCaption(tabs->tabText(tab));
    } else if (auto* bar = qobject_cast<QTabBar*>(c)) {
        const int tab = TabAt(c, globalPos);
        if (tab >= 0)
            title = CleanCaption(bar->tabText(tab));
    }
    if (title.isEmpty())
        title = ControlHelpTitle(c);
    // A tab bar inside a tab widget uses the name of that widget as key, so a click on either
    // finds the same videos.
    const QString key = TabWidgetOf(c) && !qobject_cast<QTabWidget*>(c) ? TabWidgetOf(c)->objectName() : c->objectName();
    return HelpTarget{title, GetHelpContextAt(c, globalPos), title, key};
}

// Finds the target without showing anything, so OnPress can use it to foresee whether the release
// will bring up help.
std::optional<HelpTarget> TargetAt(QObject* receiver, const QPoint& globalPos)
{
    if (auto* menu = qobject_cast<QMenu*>(receiver))
        return MenuItemTarget(menu, globalPos);
    auto* w = qobject_cast<QWidget*>(receiver);
    return w ? ControlTarget(w, globalPos) : std::nullopt;
}

void CloseOpenMenus()
{
    // Nested menus close from the innermost outwards. The limit of 32 ends the loop even if a
    // popup refuses to close.
    for (int guard = 0; guard < 32; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
}

void ShowTarget(const HelpTarget& t)
{
    ShowHelpBox(t.title, t.helpContext, t.fallback, t.key);
}

} // namespace

// The reference stays valid, but its contents change with the next ShowHelpBox.
const TRechtsklickHilfe& RechtsklickHilfe()
{
    return state().request;
}

bool MenuItemHelpAt(QMenu* menu, const QPoint& globalPos)
{
    // The target is read while the menu is still open; it holds copies of the texts, so the menus
    // can be closed before it is shown.
    const std::optional<HelpTarget> t = MenuItemTarget(menu, globalPos);
    if (!t)
        return false;
    CloseOpenMenus();
    ShowTarget(*t);
    return true;
}

bool ControlHelpAt(QWidget* window, const QPoint& globalPos)
{
    // False means that the point offers no help and the caller should let the click through.
    const std::optional<HelpTarget> t = ControlTarget(window, globalPos);
    if (!t)
        return false;
    ShowTarget(*t);
    return true;
}

void ShowHelpBox(const QString& title, qint64 helpContext, const QString& fallbackSearchText, const QString& key)
{
    TRechtsklickHilfe& r = state().request;
    r.Titel = title;
    r.Schluessel = key;
    r.Suchtext = HelpSearchText(helpContext);
    // Empty for the numbers 0 and 100 and for unknown topics; the box then searches for the
    // control's own title.
    if (r.Suchtext.isEmpty())
        r.Suchtext = fallbackSearchText;
    // Built after the mouse event has been handled.
    QMetaObject::invokeMethod(qApp, &BuildHelpBox, Qt::QueuedConnection);
}

QDialog* HelpBox()
{
    return state().box;
}

bool VideoIndexTried()
{
    return state().indexTried;
}

// Forgets the search function as well as the attempt, so the next box asks the hook again.
void ResetVideoIndex()
{
    state().videos = nullptr;
    state().indexTried = false;
}

// --- videos ------------------------------------------------------------------------

QString FindAppBrowser()
{
    // The order is the preference: the first name found in the executable search path wins. An
    // empty result sends OpenVideo to the normal way of opening an address.
    for (const char* name : {"microsoft-edge", "microsoft-edge-stable", "google-chrome", "google-chrome-stable",
                             "chromium", "chromium-browser"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void OpenVideo(const QString& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, so the check below
    // judges the address as it was given.
    const QUrl url(address, QUrl::StrictMode);
    // The address comes from the index: nothing but https is ever opened.
    if (!IsWebAddress(url, true)) {
        WriteLog(QStringLiteral("Kurzvideo-Adresse abgelehnt: ") + address, llWarnung);
        return;
    }
    // Player pages get a window of their own, without the browser's usual bars. Other addresses, a
    // missing browser or a failed start end at OpenUrlChecked.
    if (address.contains(QLatin1String("player.html"))) {
        const QString browser = FindAppBrowser();
        if (!browser.isEmpty()) {
            // The window goes to the screen that shows the main form; without one the primary
            // screen's area remains.
            QRect area = WorkArea();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (IsMainForm(w) && w->screen()) {
                    area = w->screen()->availableGeometry();
                    break;
                }
            // 85 percent of the screen with an upper limit, centred. An area of 1920 by 1040 would
            // give 1632 by 884, is limited to 1200 by 820 and puts the window at 360, 110 from the
            // area's corner.
            const int width = std::min(area.width() * 85 / 100, 1200);
            const int height = std::min(area.height() * 85 / 100, 820);
            const int left = area.left() + (area.width() - width) / 2;
            const int top = area.top() + (area.height() - height) / 2;
            // Passed as a list, so the program gets these as separate arguments and no quoting is
            // needed. The address is fully encoded and therefore holds no blanks.
            const QStringList arguments = {
                QStringLiteral("--app=") + url.toString(QUrl::FullyEncoded),
                QStringLiteral("--window-size=%1,%2").arg(width).arg(height),
                QStringLiteral("--window-position=%1,%2").arg(left).arg(top),
            };
            if (StartProgramDetached(browser, arguments))
                return;
        }
    }
    OpenUrlChecked(url, true);
}

// --- the hint window ---------------------------------------------------------------

namespace {

QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    // Cuts control characters as well as blanks, so the line break that HintTextFor puts before
    // the help line goes too.
    while (n > 0 && s[n - 1].unicode() <= ' ')
        --n;
    return s.left(n);
}

// Measuring and painting both take their font from here; with different fonts the text would not
// fit the calculated window.
QFont HintFont(bool bold)
{
    QFont font = QToolTip::font();
    font.setPointSize(12);
    font.setBold(bold);
    return font;
}

QRect TextRect(const QString& text, bool bold)
{
    // An empty text counts with width and height 0. Other texts wrap at 420 pixels, and the great
    // height leaves the number of lines open.
    if (text.isEmpty())
        return {};
    return QFontMetrics(HintFont(bold)).boundingRect(QRect(0, 0, 420, 100000), Qt::TextWordWrap, text);
}

} // namespace

// Has no parent, so the event filter that creates the hint also has to delete it.
TGrosserHinweis::TGrosserHinweis() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("GrosserHinweis"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TGrosserHinweis::SetHint(const QString& hint, const QPixmap& picture)
{
    // Splits the hint at the help line: what stands before it is shown bold, the line itself in
    // normal type below. A text without that line stays whole.
    const qsizetype at = hint.indexOf(HelpHintLine());
    if (at >= 0) {
        m_main = TrimRight(hint.left(at));
        m_extra = HelpHintLine();
    } else {
        m_main = hint;
        m_extra.clear();
    }
    m_picture = picture;
    // The size is settled here at once, because OnToolTip needs it right afterwards to place the
    // window.
    resize(CalcHintRect());
    update();
}

QSize TGrosserHinweis::CalcHintRect() const
{
    const QRect main = TextRect(m_main, true);
    const QRect extra = TextRect(m_extra, false);
    // Texts of 200 by 20 and 260 by 18 give a width of 276 and, with the gap of 6 and margins of
    // 16, a height of 60. A picture adds 72 to the width, making 348, and raises the height to at
    // least 64 plus margins, here 80.
    int width = std::max(main.width(), extra.width()) + 16;
    int height = main.height() + extra.height() + (m_extra.isEmpty() ? 0 : 6);
    if (HasPicture()) {
        width += 72;
        height = std::max(height, 64);
    }
    return QSize(width, height + 16);
}

void TGrosserHinweis::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    p.setPen(QColor(0x80, 0x80, 0x80));
    // One pixel less each way, because drawRect with a thin pen draws its right and bottom lines
    // just outside the rectangle.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    int x = 8;
    if (HasPicture()) {
        p.drawPixmap(QRect(8, 8, 64, 64), m_picture);
        x = 80;
    }
    // Must match CalcHintRect: with a picture and a width of 348, 348 - 8 - 80 leaves exactly the
    // 260 pixels the wider text needs.
    QRect r(x, 8, width() - 8 - x, height() - 16);
    p.setFont(HintFont(true));
    p.setPen(palette().color(QPalette::ToolTipText));
    // Receives the area the bold text really took; its height decides where the help line starts.
    QRect used;
    p.drawText(r, Qt::TextWordWrap, m_main, &used);
    if (!m_extra.isEmpty()) {
        p.setFont(HintFont(false));
        p.setPen(QColor(0x00, 0x00, 0x80)); // 0x800000 as BGR
        p.drawText(r.adjusted(0, used.height() + 6, 0, 0), Qt::TextWordWrap, m_extra);
    }
}

QPoint HinweisPosition(QPoint maus, QSize groesse, const QRect& bildschirm)
{
    // Below and right of the pointer by default; at an edge the hint flips to the other side. On a
    // 1920 by 1040 screen starting at 0, a hint of 300 by 60 at pointer 1800, 1000 would reach
    // 2102 and 1080, so it moves to 1498, 936.
    int x = maus.x() + 2, y = maus.y() + 20;
    if (x + groesse.width() > bildschirm.right() + 1)
        x = maus.x() - 2 - groesse.width();
    if (y + groesse.height() > bildschirm.bottom() + 1)
        y = maus.y() - 4 - groesse.height();
    // Clamps what still sticks out after the flip. QRect::right() is the last pixel inside, hence
    // the + 1. For a hint larger than the screen the left and top edges win.
    x = std::max(bildschirm.left(), std::min(x, bildschirm.right() + 1 - groesse.width()));
    y = std::max(bildschirm.top(), std::min(y, bildschirm.bottom() + 1 - groesse.height()));
    return {x, y};
}

// --- the application filter --------------------------------------------------------

namespace {

// The filter sees the events before the widgets do; returning true keeps an event from its
// receiver. It carries over from press to release what is needed to tell one click from the next.
class THinweisHelfer : public QObject {
public:
    THinweisHelfer() { m_hideTimer.setSingleShot(true); connect(&m_hideTimer, &QTimer::timeout, this, [this] { HideHint(); }); }
    ~THinweisHelfer() override { delete m_hint.data(); }

    void HideHint()
    {
        // Hidden, not deleted: the next tool tip uses the same window again.
        if (m_hint)
            m_hint->hide();
        state().hintControl = nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            return OnPress(watched, static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
            return OnRelease(watched, static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu:
            // Drops a single menu request that belongs to a click already answered with help. A
            // request from the keyboard passes and leaves the mark in place.
            if (m_swallowContextMenu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
                m_swallowContextMenu = false;
                return true;
            }
            return false;
        case QEvent::ToolTip:
            return OnToolTip(watched, static_cast<QHelpEvent*>(event));
        case QEvent::Leave:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // These events end the hint but still reach their receiver.
            if (m_hint && m_hint->isVisible())
                HideHint();
            return false;
        default:
            return false;
        }
    }

private:
    // One click reaches the filter once for every widget it passes through,
    // and before them once for the window it came in by. The window is no
    // control: it is passed over without being remembered, so the click
    // still counts when it reaches the widget.
    bool Seen(const QObject* watched, const QMouseEvent* me)
    {
        if (!watched->isWidgetType())
            return true;
        // An ignored mouse event goes on to the parent widgets with the same type, time and
        // position. Without this key one click could open the box several times. The call records
        // the event, so ask once per event.
        const auto key = std::make_tuple(int(me->type()), me->timestamp(), me->globalPosition().toPoint());
        if (m_last == key)
            return true;
        m_last = key;
        return false;
    }

    bool OnPress(QObject* watched, QMouseEvent* me)
    {
        if (m_hint && m_hint->isVisible())
            HideHint();
        // The hint above is hidden even for a repeated event; the rest must run once per click.
        if (Seen(watched, me))
            return false;
        const QPoint pos = me->globalPosition().toPoint();
        // A press outside closes an open help box, but only after the press has been handled. With
        // the box as context the timer does nothing if the box is gone by then.
        if (QDialog* box = HelpBox(); box && !box->frameGeometry().contains(pos))
            QTimer::singleShot(0, box, &QWidget::close);
        // The same click must not open the control's own context menu.
        m_swallowContextMenu = me->button() == Qt::RightButton && TargetAt(watched, pos).has_value();
        if (me->button() == Qt::RightButton) {
            m_rechtsGedrueckt = true;
            // Null if no menu was open. OnRelease compares it with the menu that gets the release.
            m_offenBeimDruck = QApplication::activePopupWidget();
        }
        return false;
    }

    bool OnRelease(QObject* watched, QMouseEvent* me)
    {
        // The button is tested first, so that other releases are not recorded by Seen.
        if (me->button() != Qt::RightButton || Seen(watched, me))
            return false;
        // A menu opens on the press with its first item under the pointer:
        // the release of that same click is no click on the item.
        const bool gedrueckt = std::exchange(m_rechtsGedrueckt, false);
        // A right press that opens a menu finds none open before, so its release over the new menu
        // is passed over. On the next right click the menu was already open at the press, and its
        // item gets help.
        if (qobject_cast<QMenu*>(watched) && gedrueckt && watched != m_offenBeimDruck.data())
            return false;
        DumpHelpTargets();
        const QPoint pos = me->globalPosition().toPoint();
        bool shown = false;
        if (auto* menu = qobject_cast<QMenu*>(watched))
            shown = MenuItemHelpAt(menu, pos);
        else if (auto* w = qobject_cast<QWidget*>(watched))
            shown = ControlHelpAt(w, pos);
        if (shown)
            m_swallowContextMenu = true; // where the menu opens on release
        // True keeps the release from the control or menu item, so asking for help does not
        // trigger it.
        return shown;
    }

    bool OnToolTip(QObject* watched, QHelpEvent* he)
    {
        auto* control = qobject_cast<QWidget*>(watched);
        // Without a text there is nothing to show, and the event goes its normal way.
        if (!control || control->toolTip().isEmpty())
            return false;
        state().hintControl = control;
        QPixmap picture;
        // Only tool buttons with an icon show a picture; for other controls it stays empty and the
        // hint takes no room for it.
        if (auto* tool = qobject_cast<QToolButton*>(control); tool && !tool->icon().isNull())
            picture = tool->icon().pixmap(64, 64);
        if (!m_hint)
            m_hint = new TGrosserHinweis;
        m_hint->SetHint(HintTextFor(control, control->toolTip()), picture);
        // No screen may lie under the point; the control's screen then serves. If that is missing
        // too, the plain offset of 2 and 20 pixels applies without any clamping.
        const QScreen* bildschirm = QGuiApplication::screenAt(he->globalPos());
        if (!bildschirm)
            bildschirm = control->screen();
        m_hint->move(bildschirm ? HinweisPosition(he->globalPos(), m_hint->size(), bildschirm->availableGeometry())
                                : he->globalPos() + QPoint(2, 20));
        m_hint->show();
        // Starting a running timer begins its ten seconds anew, so a new hint is not hidden early
        // by the one before.
        m_hideTimer.start(10000);
        // Handled here, so Qt does not show its own small tool tip as well.
        return true;
    }

    bool m_swallowContextMenu = false;
    // The last right press, and the menu that was open when it came.
    bool m_rechtsGedrueckt = false;
    QPointer<QWidget> m_offenBeimDruck;
    // Type 0 is no real event, so the first click cannot match by chance.
    std::tuple<int, quint64, QPoint> m_last{0, 0, QPoint()};
    QPointer<TGrosserHinweis> m_hint;
    QTimer m_hideTimer;
};

QPointer<THinweisHelfer>& helferRef()
{
    // The helper is a child of the application and can be destroyed with it; the QPointer then
    // reads as null, and a later finalization deletes nothing twice.
    static QPointer<THinweisHelfer> helfer;
    return helfer;
}

} // namespace

void RechtsklickHilfeInitialization()
{
    // A repeated call must not install a second filter, and without an application object there is
    // nothing to install it on.
    if (helferRef() || !qApp)
        return;
    auto* helfer = new THinweisHelfer;
    helfer->setParent(qApp);
    qApp->installEventFilter(helfer);
    helferRef() = helfer;
}

void RechtsklickHilfeFinalization()
{
    // Deleting the helper also removes it as event filter and deletes its hint window. Null
    // pointers are harmless here, so a call without prior initialization does nothing bad, and the
    // reset index lets a new start ask the hook again.
    delete helferRef().data();
    if (state().box)
        delete state().box.data();
    ResetVideoIndex();
}
