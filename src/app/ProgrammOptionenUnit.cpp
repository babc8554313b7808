/*
 * Builds the dialog for the program settings and carries the values between its widgets, the
 * global UserSettings and two small INI files. The constructor creates the widgets and the choices
 * of the lists; Fuellen then shows the stored values, and Uebernehmen writes them back, saves them
 * and reports what the caller has to refresh. Colours do not wait for that step: they are saved as
 * soon as they are changed, and the update interval is saved whenever the dialog closes through
 * done(). The labour-rate fields recalculate one another when the focus leaves them, using the
 * displayed texts as their only state.
 */
#include "app/ProgrammOptionenUnit.h"

#include "cad/aufmasskonstanten.h"
#include "foundation/IniFiles.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/UserIniU.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// When set, it replaces the colour dialog in WaehleFarbe. It changes the colour in place, and
// false means that nothing was chosen.
std::function<bool(QColor&)> FarbwahlHook;
std::function<int(TProgrammoptionenForm&)> ProgrammoptionenExecHook;

namespace {

// Stored colours keep red in the lowest byte, the reverse of the usual RGB notation: 0x0000FF is
// pure red, not blue.
QColor AusBGR(qint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The inverse of AusBGR; an alpha value is lost. Red 16, green 32 and blue 48 become 0x302010.
qint32 AlsBGR(const QColor& c)
{
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Numbers enter the fields through this, so later steps calculate with values already rounded to
// three decimals.
QString Drei(double wert)
{
    return Format(QStringLiteral("%.3f"), {wert});
}

// Counterpart of Drei: the calculation reads its operands back from the fields and keeps no copies
// of its own.
double Zahl(const QLineEdit* feld)
{
    return StrToFloatAny(feld->text());
}

// Returns the pointer with its own type, so that creating, naming and assigning fit into one
// expression.
template <typename T>
T* Benannt(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* Label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

QCheckBox* Haken(const char* name, const QString& text, QWidget* parent)
{
    return Benannt(new QCheckBox(text, parent), name);
}

QLineEdit* Feld(const char* name, QWidget* parent)
{
    return Benannt(new QLineEdit(parent), name);
}

// The folder of the user's INI file; update.ini and PlaneNames.ini lie beside it.
QString IniOrdner()
{
    return QFileInfo(GetUserIniPath()).absolutePath();
}

// On false the colour passed in is unchanged when the Qt dialog was used, so callers can simply
// return.
bool WaehleFarbe(QColor& farbe, QWidget* parent)
{
    if (FarbwahlHook)
        return FarbwahlHook(farbe);
    const QColor neu = QColorDialog::getColor(farbe, parent);
    // Qt reports a cancelled dialog as an invalid colour.
    if (!neu.isValid())
        return false;
    farbe = neu;
    return true;
}

} // namespace

QString UpdateIniDatei()
{
    return IniOrdner() + QStringLiteral("/update.ini");
}

// Read by Fuellen, rewritten by Uebernehmen and deleted by BtnKillPlaneNamesClick.
QString PlaneNamesIniDatei()
{
    return IniOrdner() + QStringLiteral("/PlaneNames.ini");
}

// Shows the chosen edge colour as text and line on the current background colour. Both are read at
// each painting, so an update() is enough after either has changed.
void TFarbBeispiel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // One pixel less, because drawRect draws its right and bottom edge just outside the given
    // rectangle and the frame would be cut off.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, AusBGR(UserSettings.BackgroundColor));
    p.setPen(Qt::black);
    p.drawRect(r);
    const QColor farbe = AusBGR(Farbe);
    p.setPen(farbe);
    const QString text = Translate(QStringLiteral("Beispiel Text"));
    const QFontMetrics fm(font());
    const int breite = fm.horizontalAdvance(text);
    // The line is interrupted around the centred text with a gap of 5 pixels. At a width of 200
    // and a text of 80, x is 60: the left part runs from 5 to 55, the right one from 145 to 195.
    const int x = (width() - breite) / 2;
    const int mitte = height() / 2;
    p.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter, text);
    p.drawLine(5, mitte, x - 5, mitte);
    p.drawLine(x + breite + 5, mitte, width() - 5, mitte);
}

TProgrammoptionenForm::TProgrammoptionenForm(QWidget* parent)
    : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    // The order is fixed: FormCreate fills and hides widgets that BuildForm has to create first.
    BuildForm();
    FormCreate();
}

TProgrammoptionenForm::~TProgrammoptionenForm() = default;

// Creates the widgets page by page and connects them at the end. No stored option is read here.
// The layouts and the parents passed to the constructors take over the ownership; the members are
// plain pointers for access.
void TProgrammoptionenForm::BuildForm()
{
    setObjectName(QStringLiteral("ProgrammoptionenForm"));
    setWindowTitle(QStringLiteral("Programmeinstellungen"));
    auto* haupt = new QVBoxLayout(this);
    PageControl1 = Benannt(new QTabWidget(this), "PageControl1");
    haupt->addWidget(PageControl1, 1);

    // --- general ---
    TabSheet1 = Benannt(new QWidget, "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("&Allgemeine Einstellungen"));
    auto* s1 = new QHBoxLayout(TabSheet1);
    auto* links = new QVBoxLayout;
    auto* oben = new QFormLayout;
    FangBereich = Benannt(new QSpinBox(TabSheet1), "FangBereich");
    // The spin box also clamps what Fuellen sets: a stored 20 would be shown as 15, and
    // Uebernehmen would then store 15.
    FangBereich->setRange(0, 15);
    auto* fangZeile = new QHBoxLayout;
    fangZeile->addWidget(FangBereich);
    fangZeile->addWidget(Label(QStringLiteral("(In Pixel um den Mauszeiger herum)"), TabSheet1));
    fangZeile->addStretch(1);
    oben->addRow(Label(QStringLiteral("Fangbereich der Maus"), TabSheet1), fangZeile);
    edStdPicturePath = Feld("edStdPicturePath", TabSheet1);
    oben->addRow(Label(QStringLiteral("Standard Bilderordner"), TabSheet1), edStdPicturePath);
    cbSymbolGroesse = Benannt(new QComboBox(TabSheet1), "cbSymbolGroesse");
    // The position in the list is the stored value, 0 to 2; a different order would change the
    // meaning of saved settings.
    cbSymbolGroesse->addItems({QStringLiteral("Klein"), QStringLiteral("Mittel"), QStringLiteral("Groß")});
    oben->addRow(Label(QStringLiteral("Größe der Symbole"), TabSheet1), cbSymbolGroesse);
    Sparrenabstand = Feld("Sparrenabstand", TabSheet1);
    oben->addRow(Label(QStringLiteral("Mittlerer Sparrenabstand in m"), TabSheet1), Sparrenabstand);
    Kleinziegel = Feld("Kleinziegel", TabSheet1);
    oben->addRow(Label(QStringLiteral("Mindestgröße Kleinformatiges Eindeckmaterial in cm²"), TabSheet1),
                 Kleinziegel);
    links->addLayout(oben);

    GroupBoxFarben = Benannt(new QGroupBox(QStringLiteral(" Farbeinstellungen "), TabSheet1), "GroupBoxFarben");
    auto* farben = new QGridLayout(GroupBoxFarben);
    KantenBox = Benannt(new QComboBox(GroupBoxFarben), "KantenBox");
    PaintBox1 = Benannt(new TFarbBeispiel(GroupBoxFarben), "PaintBox1");
    PaintBox1->setMinimumHeight(28);
    BitBtn2 = Benannt(new TBitBtn(GroupBoxFarben), "BitBtn2");
    BitBtn2->setText(QStringLiteral("Farbe ändern"));
    Button2 = Benannt(new TBitBtn(GroupBoxFarben), "Button2");
    Button2->setText(QStringLiteral("Standard verwenden"));
    Button3 = Benannt(new TBitBtn(GroupBoxFarben), "Button3");
    Button3->setText(QStringLiteral("Alle auf Standard"));
    Button1 = Benannt(new TBitBtn(GroupBoxFarben), "Button1");
    Button1->setText(QStringLiteral("Hintergrundfarbe"));
    farben->addWidget(KantenBox, 0, 0, 1, 2);
    farben->addWidget(PaintBox1, 1, 0, 1, 2);
    farben->addWidget(BitBtn2, 2, 0);
    farben->addWidget(Button2, 2, 1);
    farben->addWidget(Button1, 3, 0);
    farben->addWidget(Button3, 3, 1);
    links->addWidget(GroupBoxFarben);

    DrawInvisible = Haken("DrawInvisible", QStringLiteral("Unsichtbare Kanten zeichnen"), TabSheet1);
    // Radio buttons with the same parent exclude each other. These two are the only ones on this
    // page, so they form a pair without a button group.
    DrawInvSolid = Benannt(new QRadioButton(QStringLiteral("Normale Linie"), TabSheet1), "DrawInvSolid");
    DrawInvDotted = Benannt(new QRadioButton(QStringLiteral("Punktierte Linie"), TabSheet1), "DrawInvDotted");
    auto* unsichtbar = new QHBoxLayout;
    unsichtbar->addWidget(DrawInvisible);
    unsichtbar->addWidget(DrawInvSolid);
    unsichtbar->addWidget(DrawInvDotted);
    unsichtbar->addStretch(1);
    links->addLayout(unsichtbar);
    links->addStretch(1);
    s1->addLayout(links, 1);

    auto* rechts = new QVBoxLayout;
    cbAnsichten = Haken("cbAnsichten", QStringLiteral("Ansichtenreiter zeigen"), TabSheet1);
    _90GradAlsGiebel = Haken("_90GradAlsGiebel", QStringLiteral("90° Dachflächen als Giebel behandeln"), TabSheet1);
    SymbolleistenAuto = Haken("SymbolleistenAuto", QStringLiteral("Punkt- und Hilfslinien Symbolleisten automatisch"),
                              TabSheet1);
    XMLAutoSave = Haken("XMLAutoSave", QStringLiteral("Projekte automatisch auch im XML Format speichern"), TabSheet1);
    UeberstaendeAutomatisch = Haken("UeberstaendeAutomatisch",
                                    QStringLiteral("Ortgang- und Traufüberstandsoptimierung automatisch"), TabSheet1);
    cbSchneideGleicheEbene = Haken("cbSchneideGleicheEbene", QStringLiteral("Flächen gleicher Ebene zusammenführen"),
                                   TabSheet1);
    cbHaendlerArtikelnummer = Haken("cbHaendlerArtikelnummer",
                                    QStringLiteral("Händlerartikelnummer nach Preisanfrage übernehmen"), TabSheet1);
    cbPlaneAngle = Haken("cbPlaneAngle", QStringLiteral("Eingabe von Dachneigungen"), TabSheet1);
    cbSavePath = Haken("cbSavePath", QStringLiteral("Beim Start aus Kalk.Prog. dessen Pfad als Speicher nutzen"),
                       TabSheet1);
    for (QCheckBox* c : {cbAnsichten, _90GradAlsGiebel, SymbolleistenAuto, XMLAutoSave, UeberstaendeAutomatisch,
                         cbSchneideGleicheEbene, cbHaendlerArtikelnummer, cbPlaneAngle, cbSavePath})
        rechts->addWidget(c);

    gbManuell = Benannt(new QGroupBox(QStringLiteral(" Manuelle Aufmasseingabe "), TabSheet1), "gbManuell");
    auto* manuell = new QVBoxLayout(gbManuell);
    cbRememberPlaneNames = Haken("cbRememberPlaneNames", QStringLiteral("Dachflächennamen merken"), gbManuell);
    lbPlaneNames = Benannt(new QListWidget(gbManuell), "lbPlaneNames");
    // Mouse and context-menu events of an item view arrive at its viewport, not at the list
    // itself; the filter has to sit there.
    lbPlaneNames->viewport()->installEventFilter(this);
    BtnKillPlaneNames = Benannt(new TBitBtn(gbManuell), "BtnKillPlaneNames");
    BtnKillPlaneNames->setText(QStringLiteral("Alle löschen"));
    // Opened by hand from eventFilter. The dialog is its parent and frees it.
    PopupMenu1 = Benannt(new QMenu(this), "PopupMenu1");
    QAction* loeschen = PopupMenu1->addAction(QStringLiteral("Eintrag löschen"));
    loeschen->setObjectName(QStringLiteral("Eintraglschen1"));
    connect(loeschen, &QAction::triggered, this, &TProgrammoptionenForm::Eintraglschen1Click);
    manuell->addWidget(cbRememberPlaneNames);
    manuell->addWidget(lbPlaneNames);
    manuell->addWidget(BtnKillPlaneNames);
    rechts->addWidget(gbManuell);

    gbSprache = Benannt(new QGroupBox(QStringLiteral(" Sprache "), TabSheet1), "gbSprache");
    auto* sprache = new QVBoxLayout(gbSprache);
    cbLanguage = Benannt(new QComboBox(gbSprache), "cbLanguage");
    sprache->addWidget(cbLanguage);
    rechts->addWidget(gbSprache);
    rechts->addStretch(1);
    s1->addLayout(rechts, 1);

    // --- labour-rate calculation ---
    TabSheet2 = Benannt(new QWidget, "TabSheet2");
    PageControl1->addTab(TabSheet2, QStringLiteral("Kalkulation"));
    auto* s2 = new QVBoxLayout(TabSheet2);
    auto* kalk = new QGridLayout;
    // The amounts go into column 1 and the percentages into column 2. A percentage always refers
    // to dlohn, the average wage in the first row.
    dlohn = Feld("dlohn", TabSheet2);
    lohnkb = Feld("lohnkb", TabSheet2);
    lohnkp = Feld("lohnkp", TabSheet2);
    gemeinb = Feld("gemeinb", TabSheet2);
    gemeinp = Feld("gemeinp", TabSheet2);
    gewinnb = Feld("gewinnb", TabSheet2);
    gewinnp = Feld("gewinnp", TabSheet2);
    ssatz = Feld("ssatz", TabSheet2);
    lsatz = Feld("lsatz", TabSheet2);
    kalk->addWidget(Label(QStringLiteral("Betrag"), TabSheet2), 0, 1);
    kalk->addWidget(Label(QStringLiteral("Prozent %"), TabSheet2), 0, 2);
    kalk->addWidget(Label(QStringLiteral("Durchschnitts-\nlohn"), TabSheet2), 1, 0);
    kalk->addWidget(dlohn, 1, 1);
    kalk->addWidget(Label(QStringLiteral("Lohngebundene Kosten"), TabSheet2), 2, 0);
    kalk->addWidget(lohnkb, 2, 1);
    kalk->addWidget(lohnkp, 2, 2);
    kalk->addWidget(Label(QStringLiteral("Gemeinkostenanteil"), TabSheet2), 3, 0);
    kalk->addWidget(gemeinb, 3, 1);
    kalk->addWidget(gemeinp, 3, 2);
    kalk->addWidget(Label(QStringLiteral("Lohngewinn"), TabSheet2), 4, 0);
    kalk->addWidget(gewinnb, 4, 1);
    kalk->addWidget(gewinnp, 4, 2);
    auto* ssatzLabel = Label(QStringLiteral("Stunden-\nsatz"), TabSheet2);
    ssatzLabel->setToolTip(QStringLiteral("Stundenverrechnungssatz"));
    kalk->addWidget(ssatzLabel, 5, 0);
    kalk->addWidget(ssatz, 5, 1);
    kalk->addWidget(Label(QStringLiteral("Lohnminuten-\nsatz"), TabSheet2), 6, 0);
    kalk->addWidget(lsatz, 6, 1);
    kalk->setColumnStretch(3, 1);
    s2->addLayout(kalk);
    auto* aufschlag = new QFormLayout;
    edgpm = Feld("edgpm", TabSheet2);
    edgpf = Feld("edgpf", TabSheet2);
    edgps = Feld("edgps", TabSheet2);
    aufschlag->addRow(Label(QStringLiteral("Materialgewinnaufschlag in %"), TabSheet2), edgpm);
    aufschlag->addRow(Label(QStringLiteral("Fremdleistungsgewinnaufschlag in %"), TabSheet2), edgpf);
    aufschlag->addRow(Label(QStringLiteral("Sonstige Kosten Gewinnaufschlag in %"), TabSheet2), edgps);
    for (QLineEdit* f : {edgpm, edgpf, edgps})
        f->setMaximumWidth(125);
    auto* aufschlagZeile = new QHBoxLayout;
    aufschlagZeile->addLayout(aufschlag);
    aufschlagZeile->addStretch(1);
    s2->addSpacing(12);
    s2->addLayout(aufschlagZeile);
    // This pair has the page as its parent, so it is independent of the line-style pair on the
    // first page.
    rbListenpreisAlsVK = Benannt(new QRadioButton(QStringLiteral("Listenpreis als Verkaufspreis"), TabSheet2),
                                 "rbListenpreisAlsVK");
    rbGewinnAlsVK = Benannt(new QRadioButton(QStringLiteral("Listenpreis - Einkaufsrabatt + Materialgewinn als "
                                                            "Verkaufspreis"),
                                             TabSheet2),
                            "rbGewinnAlsVK");
    s2->addWidget(rbListenpreisAlsVK);
    s2->addWidget(rbGewinnAlsVK);
    s2->addStretch(1);

    // --- updates ---
    TabSheet3 = Benannt(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet3, QStringLiteral("Updateeinstellungen"));
    auto* s3 = new QFormLayout(TabSheet3);
    cbUpdate = Benannt(new QComboBox(TabSheet3), "cbUpdate");
    // The index is written to update.ini as the interval, from 0 for each program start to 5 for
    // never. New entries belong at the end, or saved values would shift.
    cbUpdate->addItems({QStringLiteral("Bei jedem Programmstart"), QStringLiteral("täglich"),
                        QStringLiteral("wöchentlich"), QStringLiteral("alle 14 Tage"), QStringLiteral("monatlich"),
                        QStringLiteral("nie")});
    s3->addRow(Label(QStringLiteral("Prüfung auf neue Updates"), TabSheet3), cbUpdate);

    // --- output ---
    TabSheet4 = Benannt(new QWidget, "TabSheet4");
    PageControl1->addTab(TabSheet4, QStringLiteral("Ausgabeoptionen"));
    auto* s4 = new QGridLayout(TabSheet4);
    mInfoText = Benannt(new QPlainTextEdit(TabSheet4), "mInfoText");
    s4->addWidget(Label(QStringLiteral("Standard - Vortext LV / Angebot"), TabSheet4), 0, 0, 1, 6);
    s4->addWidget(mInfoText, 1, 0, 1, 6);
    edCygnicon = Feld("edCygnicon", TabSheet4);
    s4->addWidget(Label(QStringLiteral("Pfad von Cygnicon index.html"), TabSheet4), 2, 0);
    s4->addWidget(edCygnicon, 2, 1, 1, 5);
    cbPrintLogo = Haken("cbPrintLogo", QStringLiteral("Logo drucken"), TabSheet4);
    s4->addWidget(cbPrintLogo, 3, 0);
    edLogoFilenameLeft = Feld("edLogoFilenameLeft", TabSheet4);
    edLogoFilenameCenter = Feld("edLogoFilenameCenter", TabSheet4);
    edLogoFilenameRight = Feld("edLogoFilenameRight", TabSheet4);
    edOffsetLogoLeftX = Feld("edOffsetLogoLeftX", TabSheet4);
    edOffsetLogoLeftY = Feld("edOffsetLogoLeftY", TabSheet4);
    edOffsetLogoCenterX = Feld("edOffsetLogoCenterX", TabSheet4);
    edOffsetLogoCenterY = Feld("edOffsetLogoCenterY", TabSheet4);
    edOffsetLogoRightX = Feld("edOffsetLogoRightX", TabSheet4);
    edOffsetLogoRightY = Feld("edOffsetLogoRightY", TabSheet4);
    // One row for each logo, with file name and the two offsets. Starting at row 4 they occupy
    // rows 4, 5 and 6, below the logo check box in row 3.
    const struct {
        const char* text;
        QLineEdit* datei;
        QLineEdit* x;
        QLineEdit* y;
    } logos[] = {{"Logo Links", edLogoFilenameLeft, edOffsetLogoLeftX, edOffsetLogoLeftY},
                 {"Logo Mitte", edLogoFilenameCenter, edOffsetLogoCenterX, edOffsetLogoCenterY},
                 {"Logo Rechts", edLogoFilenameRight, edOffsetLogoRightX, edOffsetLogoRightY}};
    int zeile = 4;
    for (const auto& l : logos) {
        s4->addWidget(Label(QLatin1String(l.text), TabSheet4), zeile, 0);
        s4->addWidget(l.datei, zeile, 1);
        s4->addWidget(Label(QStringLiteral("+X"), TabSheet4), zeile, 2);
        s4->addWidget(l.x, zeile, 3);
        s4->addWidget(Label(QStringLiteral("+Y"), TabSheet4), zeile, 4);
        s4->addWidget(l.y, zeile, 5);
        l.x->setMaximumWidth(60);
        l.y->setMaximumWidth(60);
        l.x->setToolTip(QStringLiteral("mm nach rechts"));
        l.y->setToolTip(QStringLiteral("mm nach unten"));
        ++zeile;
    }
    s4->setColumnStretch(1, 1);

    // --- bottom panel ---
    auto* panel = new QHBoxLayout;
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->addStretch(1);
    BitBtn1 = Benannt(new TBitBtn(bkOK, this), "BitBtn1");
    panel->addWidget(BitBtn1);
    haupt->addLayout(panel);
    resize(900, 560);

    // Connected after all widgets exist. When FormCreate adds the first entry to KantenBox, the
    // index changes and KantenBoxChange already needs PaintBox1.
    connect(DrawInvisible, &QCheckBox::toggled, this, &TProgrammoptionenForm::DrawInvisibleClick);
    connect(KantenBox, &QComboBox::currentIndexChanged, this, &TProgrammoptionenForm::KantenBoxChange);
    connect(BitBtn2, &QPushButton::clicked, this, &TProgrammoptionenForm::BitBtn2Click);
    connect(Button1, &QPushButton::clicked, this, &TProgrammoptionenForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TProgrammoptionenForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TProgrammoptionenForm::Button3Click);
    connect(BtnKillPlaneNames, &QPushButton::clicked, this, &TProgrammoptionenForm::BtnKillPlaneNamesClick);
    // Only the nine fields that depend on one another are watched. The three surcharges edgpm,
    // edgpf and edgps take no part in the calculation.
    for (QLineEdit* f : {dlohn, lohnkb, lohnkp, gemeinb, gemeinp, gewinnb, gewinnp, ssatz, lsatz})
        f->installEventFilter(this);
}

// Gives the calculation fields their enter and exit steps and opens the menu of the name list.
// Focus events are passed on after the handling, because the line edit needs them for its own
// cursor and selection.
bool TProgrammoptionenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched))
        EditEnter();
    else if (event->type() == QEvent::FocusOut) {
        using H = void (TProgrammoptionenForm::*)();
        // Maps each field to its exit step. A field added to the filter in BuildForm needs an
        // entry here, or leaving it triggers no calculation.
        const std::pair<QLineEdit*, H> ausgaenge[] = {
            {dlohn, &TProgrammoptionenForm::dlohnExit}, {lohnkb, &TProgrammoptionenForm::lohnkbExit},
            {lohnkp, &TProgrammoptionenForm::lohnkpExit}, {gemeinb, &TProgrammoptionenForm::gemeinbExit},
            {gemeinp, &TProgrammoptionenForm::gemeinpExit}, {gewinnb, &TProgrammoptionenForm::gewinnbExit},
            {gewinnp, &TProgrammoptionenForm::gewinnpExit}, {ssatz, &TProgrammoptionenForm::ssatzExit},
            {lsatz, &TProgrammoptionenForm::lsatzExit}};
        for (const auto& [feld, handler] : ausgaenge)
            if (watched == feld)
                (this->*handler)();
    } else if (event->type() == QEvent::ContextMenu && watched == lbPlaneNames->viewport()) {
        // popup() returns at once, so the position is kept until the menu entry is triggered. It
        // is relative to the viewport, as itemAt expects it.
        m_popupPos = static_cast<QContextMenuEvent*>(event)->pos();
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        // Handled here; the list must not process the event a second time.
        return true;
    }
    return TNoxBaseForm::eventFilter(watched, event);
}

void TProgrammoptionenForm::FormCreate()
{
    {
        TIniFile ini(UpdateIniDatei());
        // A missing entry counts as 1, daily. Values outside the list are brought to its ends: 9
        // becomes 5 and -3 becomes 0.
        cbUpdate->setCurrentIndex(std::clamp(ini.ReadInteger(QStringLiteral("global"), QStringLiteral("updateInterval"), 1),
                                             0, cbUpdate->count() - 1));
    }
    // The hidden controls are still filled by Fuellen and read by Uebernehmen. That way their
    // options pass through the dialog unchanged; removing a widget would mean removing both
    // accesses too.
    gbManuell->setVisible(false);
    cbPlaneAngle->setVisible(false);
    UeberstaendeAutomatisch->setVisible(false);
    cbHaendlerArtikelnummer->setVisible(false);
    rbListenpreisAlsVK->setVisible(false);
    rbGewinnAlsVK->setChecked(true);

    const QDir lang(LanguageFolder());
    QStringList sprachen;
    if (lang.exists())
        for (const QFileInfo& f : lang.entryInfoList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
            if (IsValidLanguageName(f.completeBaseName()))
                sprachen << f.completeBaseName();
    cbLanguage->addItems(sprachen);
    // With no language found the group disappears and the empty combo box stays at index -1, which
    // makes Uebernehmen leave the language alone.
    gbSprache->setVisible(!sprachen.isEmpty());

    // Row i stands for edge type i, and the row is later used directly as index into
    // KantentypFarben. Sorting or leaving out entries would assign colours to the wrong edges.
    for (int i = 0; i < KantentypFarbenAnzahl; ++i)
        KantenBox->addItem(UmlauteZeigen(GetKantentypName(TKantentyp(i))));
    KantenBox->setCurrentIndex(1);
    KantenBoxChange();
}

// Copies the stored options into the widgets. Nothing is saved here.
void TProgrammoptionenForm::Fuellen()
{
    const RAnwender& o = UserSettings;
    FangBereich->setValue(o.poFangbereich);
    edStdPicturePath->setText(o.poPicturePath);
    DrawInvisible->setChecked(o.ansoDrawInvisible);
    (o.ansoInvisibleDrawDotted ? DrawInvDotted : DrawInvSolid)->setChecked(true);
    // Called directly, because toggled is not emitted when setChecked meets the state the box
    // already has; the line-style buttons would then stay enabled beside an unchecked box.
    DrawInvisibleClick();
    cbAnsichten->setChecked(o.ansoAnsichten);
    // An unknown stored size falls back to the middle entry.
    cbSymbolGroesse->setCurrentIndex(o.poSymbolGroesse >= 0 && o.poSymbolGroesse <= 2 ? o.poSymbolGroesse : 1);
    _90GradAlsGiebel->setChecked(o.anso_90GradAlsGiebel);
    Sparrenabstand->setText(Drei(o.poSparrenabstand));
    Kleinziegel->setText(Format(QStringLiteral("%.0f"), {o.poKleinZiegelVerschnitt}));
    XMLAutoSave->setChecked(o.poXMLAutoSave);
    UeberstaendeAutomatisch->setChecked(o.poTraufeOrtgangAutomatisch);
    cbSchneideGleicheEbene->setChecked(o.poSchneideGleicheEbene);
    cbHaendlerArtikelnummer->setChecked(o.poHaendlerArtikelnummer);
    cbPlaneAngle->setChecked(EingabeDachneigungen);
    cbRememberPlaneNames->setChecked(o.poRememberManualPlaneNames);
    cbSavePath->setChecked(o.poUseDefaultSavePlace);
    // No entry of that name: none is chosen, so OK keeps the language.
    cbLanguage->setCurrentIndex(cbLanguage->findText(o.poLanguage));

    // Only the amounts are stored. Percentages, hourly rate and minute rate are derived from them
    // below.
    dlohn->setText(Drei(o.dlohn));
    lohnkb->setText(Drei(o.lohnkb));
    gemeinb->setText(Drei(o.GemeinB));
    gewinnb->setText(Drei(o.GewinnB));
    edgpm->setText(Drei(o.gpm));
    edgpf->setText(Drei(o.gpf));
    edgps->setText(Drei(o.gps));
    (ListenpreisAlsVK ? rbListenpreisAlsVK : rbGewinnAlsVK)->setChecked(true);
    // The percentages and sums from the amounts, starting at the wage-related costs.
    lohnkp->setText(Drei(Zahl(lohnkb) / Zahl(dlohn) * 100));
    // Continues through overhead and profit to the sum. With a wage of 20 and amounts of 16, 5 and
    // 2 the percentages are 80, 25 and 10, the hourly rate is 43.000 and the minute rate 0.717.
    GemeinbSchritt();

    mInfoText->setPlainText(o.poStdInfotext);
    edCygnicon->setText(o.poCygnicon);
    cbPrintLogo->setChecked(o.ausoPrintLogo);
    edLogoFilenameLeft->setText(o.ausoLogoFilenameLeft);
    edLogoFilenameCenter->setText(o.ausoLogoFilenameCenter);
    edLogoFilenameRight->setText(o.ausoLogoFilenameRight);
    edOffsetLogoLeftX->setText(QString::number(o.ausoOffsetLogoLeftX));
    edOffsetLogoLeftY->setText(QString::number(o.ausoOffsetLogoLeftY));
    edOffsetLogoCenterX->setText(QString::number(o.ausoOffsetLogoCenterX));
    edOffsetLogoCenterY->setText(QString::number(o.ausoOffsetLogoCenterY));
    edOffsetLogoRightX->setText(QString::number(o.ausoOffsetLogoRightX));
    edOffsetLogoRightY->setText(QString::number(o.ausoOffsetLogoRightY));

    TIniFile ini(PlaneNamesIniDatei());
    // The keys serve only to enumerate the entries. A name that is already in the list is not
    // added again, be it a duplicate in the file or left from an earlier call.
    for (const QString& key : ini.ReadSection(QStringLiteral("PlaneNames"))) {
        const QString name = ini.ReadString(QStringLiteral("PlaneNames"), key, QString());
        if (lbPlaneNames->findItems(name, Qt::MatchExactly).isEmpty())
            lbPlaneNames->addItem(name);
    }
    lbPlaneNames->sortItems();
}

// Writes the widgets back to UserSettings and the other globals, then saves. The result tells the
// caller which parts of the main window have to be rebuilt.
TProgrammoptionenForm::TFolgen TProgrammoptionenForm::Uebernehmen()
{
    RAnwender& o = UserSettings;
    TFolgen folgen;
    o.poPicturePath = edStdPicturePath->text();
    o.poUseDefaultSavePlace = cbSavePath->isChecked();
    EingabeDachneigungen = cbPlaneAngle->isChecked();
    o.ausoPrintLogo = cbPrintLogo->isChecked();
    o.ausoLogoFilenameLeft = edLogoFilenameLeft->text();
    o.ausoLogoFilenameCenter = edLogoFilenameCenter->text();
    o.ausoLogoFilenameRight = edLogoFilenameRight->text();
    const std::pair<QLineEdit*, qint32*> versaetze[] = {
        {edOffsetLogoLeftX, &o.ausoOffsetLogoLeftX}, {edOffsetLogoLeftY, &o.ausoOffsetLogoLeftY},
        {edOffsetLogoCenterX, &o.ausoOffsetLogoCenterX}, {edOffsetLogoCenterY, &o.ausoOffsetLogoCenterY},
        {edOffsetLogoRightX, &o.ausoOffsetLogoRightX}, {edOffsetLogoRightY, &o.ausoOffsetLogoRightY}};
    for (const auto& [feld, wert] : versaetze) {
        int v = 0;
        // Text that is no whole number, such as an empty field or "12 mm", leaves the old offset
        // in place.
        if (TryStrToInt(feld->text().trimmed(), v))
            *wert = v;
    }
    o.dlohn = Zahl(dlohn);
    o.lohnkb = Zahl(lohnkb);
    o.GemeinB = Zahl(gemeinb);
    o.GewinnB = Zahl(gewinnb);
    o.gpm = Zahl(edgpm);
    o.gpf = Zahl(edgpf);
    o.gps = Zahl(edgps);
    o.poSparrenabstand = Zahl(Sparrenabstand);
    o.poFangbereich = FangBereich->value();
    const int groesse = cbSymbolGroesse->currentIndex();
    // The index is -1 without a selection. The flag is raised only for a real change, so the
    // toolbars are not rebuilt for nothing.
    if (groesse >= 0 && groesse <= 2 && groesse != o.poSymbolGroesse) {
        o.poSymbolGroesse = groesse;
        folgen.SymbolleistenNeu = true;
    }
    o.poXMLAutoSave = XMLAutoSave->isChecked();
    o.poTraufeOrtgangAutomatisch = UeberstaendeAutomatisch->isChecked();
    o.poKleinZiegelVerschnitt = Zahl(Kleinziegel);
    o.poSchneideGleicheEbene = cbSchneideGleicheEbene->isChecked();
    o.poHaendlerArtikelnummer = cbHaendlerArtikelnummer->isChecked();
    o.ansoDrawInvisible = DrawInvisible->isChecked();
    ListenpreisAlsVK = rbListenpreisAlsVK->isChecked();
    o.ansoInvisibleDrawDotted = DrawInvDotted->isChecked();
    o.anso_90GradAlsGiebel = _90GradAlsGiebel->isChecked();
    o.poRememberManualPlaneNames = cbRememberPlaneNames->isChecked();
    // Without language files there is nothing to choose: the option stays.
    if (cbLanguage->currentIndex() >= 0) {
        o.poLanguage = cbLanguage->currentText();
        TLangFile* aktuell = CurrentLanguage();
        // The language is loaded only if none is active or another one was chosen. A failure is
        // reported and does not stop the remaining options from being saved.
        if (!aktuell || aktuell->Name != o.poLanguage) {
            try {
                LoadLanguage(o.poLanguage, true);
            } catch (const Exception& e) {
                JournalShowMessage(e.Message());
            }
        }
    }
    o.poStdInfotext = mInfoText->toPlainText();
    o.poCygnicon = edCygnicon->text();
    // Compared before the option is overwritten in the next step; afterwards both sides would be
    // equal.
    folgen.AnsichtenGeaendert = o.ansoAnsichten != cbAnsichten->isChecked();
    o.ansoAnsichten = cbAnsichten->isChecked();

    // The file is written from scratch, so names deleted from the list do not survive under their
    // old keys.
    QFile::remove(PlaneNamesIniDatei());
    {
        EnsureFolder(IniOrdner());
        TIniFile ini(PlaneNamesIniDatei());
        // The row number is the key. Blank names are left out, which leaves a gap in the numbering
        // that Fuellen does not mind.
        for (int i = 0; i < lbPlaneNames->count(); ++i)
            if (!lbPlaneNames->item(i)->text().trimmed().isEmpty())
                ini.WriteString(QStringLiteral("PlaneNames"), QString::number(i), lbPlaneNames->item(i)->text());
        // With nothing written, no file is created and the deletion above stands.
        if (ini.Modified())
            ini.UpdateFile();
    }
    // Comes last, when all options have their new values.
    WriteUserData();
    return folgen;
}

// QDialog leads accept, reject and closing by the window frame through done(), so the update
// interval is saved in each case, even when the other settings are not taken over.
void TProgrammoptionenForm::done(int result)
{
    FormClose();
    TNoxBaseForm::done(result);
}

// Errors from the folder or the file are reported and not passed on, because done() still has to
// close the dialog.
void TProgrammoptionenForm::FormClose()
{
    try {
        EnsureFolder(IniOrdner());
        TIniFile ini(UpdateIniDatei());
        ini.WriteInteger(QStringLiteral("global"), QStringLiteral("updateInterval"), cbUpdate->currentIndex());
        ini.UpdateFile();
    } catch (const Exception& e) {
        JournalShowMessage(e.Message());
    }
}

// The line style matters only while invisible edges are drawn; the choice itself is kept when the
// buttons are disabled.
void TProgrammoptionenForm::DrawInvisibleClick()
{
    DrawInvSolid->setEnabled(DrawInvisible->isChecked());
    DrawInvDotted->setEnabled(DrawInvisible->isChecked());
}

// Brings the sample to the selected edge type. Without a selection the colour is 0, black, instead
// of an access with index -1.
void TProgrammoptionenForm::KantenBoxChange()
{
    const int i = KantenBox->currentIndex();
    PaintBox1->Farbe = i >= 0 ? KantentypFarben[size_t(i)] : 0;
    PaintBox1->update();
}

// Common end of the four colour buttons: saves at once, without waiting for Uebernehmen, and
// repaints the sample.
void TProgrammoptionenForm::FarbeGespeichert()
{
    WriteUserData();
    KantenBoxChange();
}

// Changes the colour of the selected edge type. Nothing is stored or saved if no type is selected
// or the choice is cancelled.
void TProgrammoptionenForm::BitBtn2Click()
{
    const int i = KantenBox->currentIndex();
    if (i < 0)
        return;
    QColor farbe = AusBGR(KantentypFarben[size_t(i)]);
    if (!WaehleFarbe(farbe, this))
        return;
    KantentypFarben[size_t(i)] = AlsBGR(farbe);
    FarbeGespeichert();
}

void TProgrammoptionenForm::Button1Click()
{
    QColor farbe = AusBGR(UserSettings.BackgroundColor);
    if (!WaehleFarbe(farbe, this))
        return;
    // The sample reads the background while painting, so FarbeGespeichert needs no separate step
    // for it.
    UserSettings.BackgroundColor = AlsBGR(farbe);
    FarbeGespeichert();
}

// Resets only the selected edge type; the others keep their colours.
void TProgrammoptionenForm::Button2Click()
{
    const int i = KantenBox->currentIndex();
    if (i < 0)
        return;
    KantentypFarben[size_t(i)] = KantentypStandardFarben()[size_t(i)];
    FarbeGespeichert();
}

// Replaces the whole table, independent of the selection. The background colour is not part of it.
void TProgrammoptionenForm::Button3Click()
{
    KantentypFarben = KantentypStandardFarben();
    FarbeGespeichert();
}

// --- labour-rate calculation ---

void TProgrammoptionenForm::EditEnter()
{
    EnterText = dlohn->text();
}

bool TProgrammoptionenForm::Geaendert(QLineEdit* feld)
{
    if (feld->text() == EnterText)
        return false;
    feld->setText(Drei(Zahl(feld)));
    return true;
}

// Last step of the calculation from amounts to rates: wage, wage-related costs, overhead and
// profit give the hourly rate.
void TProgrammoptionenForm::Summe()
{
    const double s = Zahl(dlohn) + Zahl(lohnkb) + Zahl(gemeinb) + Zahl(gewinnb);
    ssatz->setText(Drei(s));
    // Divides the rounded text of ssatz, not s, so the two displayed rates fit together: 43.000 /
    // 60 shows as 0.717.
    lsatz->setText(Drei(Zahl(ssatz) / 60));
}

// On a new wage the percentages hold and the amounts follow. With 80, 25 and 10 percent, a wage of
// 25 gives 20, 6.25 and 2.5, an hourly rate of 53.75 and a minute rate of 0.896.
void TProgrammoptionenForm::dlohnExit()
{
    if (!Geaendert(dlohn))
        return;
    const double d = Zahl(dlohn);
    lohnkb->setText(Drei(d * Zahl(lohnkp) / 100));
    gemeinb->setText(Drei(d * Zahl(gemeinp) / 100));
    gewinnb->setText(Drei(d * Zahl(gewinnp) / 100));
    Summe();
}

// Shared by the three percentage fields: the amount follows the percentage of the wage. At a wage
// of 20, entering 90 gives 18.
void TProgrammoptionenForm::ProzentVerlassen(QLineEdit* prozent, QLineEdit* betrag)
{
    if (!Geaendert(prozent))
        return;
    betrag->setText(Drei(Zahl(prozent) / 100 * Zahl(dlohn)));
    Summe();
}

void TProgrammoptionenForm::lohnkpExit()
{
    ProzentVerlassen(lohnkp, lohnkb);
}

void TProgrammoptionenForm::gemeinpExit()
{
    ProzentVerlassen(gemeinp, gemeinb);
}

void TProgrammoptionenForm::gewinnpExit()
{
    ProzentVerlassen(gewinnp, gewinnb);
}

// Derives the profit percentage from its amount and finishes with the sum. It also closes the
// chain that begins in lohnkbExit or GemeinbSchritt.
void TProgrammoptionenForm::GewinnbSchritt()
{
    gewinnp->setText(Drei(Zahl(gewinnb) / Zahl(dlohn) * 100));
    Summe();
}

// The middle link: overhead percentage first, then profit and sum.
void TProgrammoptionenForm::GemeinbSchritt()
{
    gemeinp->setText(Drei(Zahl(gemeinb) / Zahl(dlohn) * 100));
    GewinnbSchritt();
}

void TProgrammoptionenForm::gewinnbExit()
{
    if (Geaendert(gewinnb))
        GewinnbSchritt();
}

void TProgrammoptionenForm::gemeinbExit()
{
    if (Geaendert(gemeinb))
        GemeinbSchritt();
}

// Starts the chain at its head. Fuellen takes the same path after loading the amounts.
void TProgrammoptionenForm::lohnkbExit()
{
    if (!Geaendert(lohnkb))
        return;
    lohnkp->setText(Drei(Zahl(lohnkb) / Zahl(dlohn) * 100));
    GemeinbSchritt();
}

// Calculates backwards from a given hourly rate: wage, wage-related costs and overhead stay, and
// the profit takes the rest. With 20, 16 and 5, a rate of 43 leaves 2, or 10 percent; a rate of 40
// leaves -1, or -5 percent.
void TProgrammoptionenForm::SsatzSchritt()
{
    const double d = Zahl(dlohn);
    const double w = Zahl(ssatz) - d - Zahl(lohnkb) - Zahl(gemeinb);
    gewinnb->setText(Drei(w));
    // Uses the rounded amount from the field, so that percentage and displayed amount belong
    // together.
    const double wp = Zahl(gewinnb) / d * 100;
    gewinnp->setText(Drei(wp));
    lsatz->setText(Drei(Zahl(ssatz) / 60));
    // In the stored byte order 0x00FFFF is yellow and 0x0000FF is red: yellow for a profit of zero
    // or more, red for a loss.
    const QColor farbe = AusBGR(wp >= 0 ? 0x00FFFF : 0x0000FF);
    QPalette pal = gewinnp->palette();
    pal.setColor(QPalette::Base, farbe);
    gewinnp->setPalette(pal);
    // Kept besides the palette, so GewinnpFarbe can return the colour without asking the widget's
    // style.
    gewinnp->setProperty("hubrinFarbe", farbe);
}

void TProgrammoptionenForm::ssatzExit()
{
    if (Geaendert(ssatz))
        SsatzSchritt();
}

void TProgrammoptionenForm::lsatzExit()
{
    if (!Geaendert(lsatz))
        return;
    // The minute rate is turned into the hourly rate first and the backward calculation does the
    // rest. 0.717 becomes 43.020, so with the amounts 20, 16 and 5 the profit is 2.020.
    ssatz->setText(Drei(Zahl(lsatz) * 60));
    SsatzSchritt();
}

// An invalid colour until SsatzSchritt has run for the first time.
QColor TProgrammoptionenForm::GewinnpFarbe() const
{
    return gewinnp->property("hubrinFarbe").value<QColor>();
}

// --- roof-face names ---

void TProgrammoptionenForm::BtnKillPlaneNamesClick()
{
    // Takes effect immediately: the file is gone even if the dialog is then left without
    // Uebernehmen.
    QFile::remove(PlaneNamesIniDatei());
    lbPlaneNames->clear();
}

void TProgrammoptionenForm::Eintraglschen1Click()
{
    // Deleting an item also takes it out of its list widget. A click beside the entries yields
    // null and does nothing. The file keeps the name until Uebernehmen rewrites it.
    if (QListWidgetItem* item = lbPlaneNames->itemAt(m_popupPos))
        delete item;
}
