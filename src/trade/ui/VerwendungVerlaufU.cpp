/*
 * Shows usage records in a table that can be filtered and sorted. Laden collects the rows into
 * Zeilen, the server's first and then those still waiting on this machine, refreshes the project
 * and dealer boxes and ends in ListeFuellen. Filter changes and header clicks also end there,
 * working on the rows in memory without asking the server again. Gezeigt holds indices into
 * Zeilen, so a change to Zeilen has to be followed by ListeFuellen.
 */
#include "trade/ui/VerwendungVerlaufU.h"

#include "foundation/Sanduhr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indexed by the vs... column numbers, as is kBreiten, so a new column needs an entry at the same
// place in both tables. ListeFuellen reads the texts as UTF-8 because of "Händler".
const char* const kSpalten[vsAnzahl] = {"Datum",   "Art",     "Artikelnr.", "Bezeichnung", "Einheit",
                                        "Wert",    "Projekt", "Projektnr.", "Händler"};
const int kBreiten[vsAnzahl] = {130, 60, 100, 300, 60, 170, 200, 80, 150};

// The box has no parent yet; it gets one when its layout is put into the window's layout.
QComboBox* FesteListe(const QStringList& eintraege, int breite)
{
    auto* box = new QComboBox;
    box->addItems(eintraege);
    box->setFixedWidth(breite);
    return box;
}

} // namespace

TVerlaufForm::TVerlaufForm(const QString& art, const QString& schluessel, const QString& titel, QWidget* parent)
    : QDialog(parent), FilterArt(art), FilterSchluessel(schluessel)
{
    // The window deletes itself on close, so it must be created with new, and a pointer kept to it
    // is dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("Verwendungs-Historie - ")
                   + (titel.isEmpty() ? QStringLiteral("Preise und Zeiten") : titel));
    setMinimumSize(960, 400);
    resize(1280, 640);

    Suche = new QLineEdit;
    Suche->setFixedWidth(230);
    Suche->setPlaceholderText(QStringLiteral("Bezeichnung, Artikelnr., Projekt, Händler"));
    ArtListe = FesteListe({QStringLiteral("(alle)"), QStringLiteral("Artikel"), QStringLiteral("Zeit")}, 100);
    ProjektListe = FesteListe({QStringLiteral("(alle)")}, 230);
    HaendlerListe = FesteListe({QStringLiteral("(alle)")}, 180);
    ZeitraumListe = FesteListe({QStringLiteral("gesamt"), QStringLiteral("letzte 30 Tage"),
                                QStringLiteral("letzte 3 Monate"), QStringLiteral("letzte 12 Monate")},
                               190);
    NurDieser = new QCheckBox(art == QLatin1String("zeit") ? QStringLiteral("nur diese Leistung")
                                                           : QStringLiteral("nur dieser Artikel"));
    NurDieser->setFixedWidth(400);
    NurDieser->setVisible(!schluessel.isEmpty());
    // Without a key there is no single item to narrow to: the box is hidden and off. With a key
    // the window starts narrowed to that item.
    NurDieser->setChecked(!schluessel.isEmpty());

    Liste = new QTreeWidget;
    Liste->setRootIsDecorated(false);
    Liste->setUniformRowHeights(true);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setColumnCount(vsAnzahl);
    Liste->setMinimumSize(600, 200);
    Liste->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                        "border-bottom: 1px solid #d0d0d0; }"));
    for (int i = 0; i < vsAnzahl; ++i)
        Liste->setColumnWidth(i, kBreiten[i]);
    Liste->header()->setSectionsClickable(true);
    // Qt's own sort arrow is off because ListeFuellen writes an arrow into the caption of the
    // sorted column.
    Liste->header()->setSortIndicatorShown(false);

    // The state of the server beside the count can be long: the line takes
    // the room left of the buttons and breaks where it needs to.
    Status = new QLabel;
    Status->setWordWrap(true);
    Aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"));
    Aktualisieren->setFixedSize(150, 32);
    Schliessen = new QPushButton(QStringLiteral("Schließen"));
    Schliessen->setFixedSize(160, 32);

    auto* filter = new QHBoxLayout;
    const std::pair<const char*, QWidget*> felder[] = {{"Suche:", Suche},
                                                       {"Art:", ArtListe},
                                                       {"Projekt:", ProjektListe},
                                                       {"Händler:", HaendlerListe},
                                                       {"Zeitraum:", ZeitraumListe}};
    for (const auto& [text, feld] : felder) {
        filter->addWidget(new QLabel(QString::fromUtf8(text)));
        filter->addWidget(feld);
        filter->addSpacing(8);
    }
    filter->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addWidget(Status, 1);
    unten->addWidget(Aktualisieren);
    unten->addWidget(Schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(NurDieser);
    layout->addWidget(Liste, 1);
    layout->addLayout(unten);

    // Connected after the boxes have been filled and ticked, so building the window does not run
    // ListeFuellen before the list and the status line exist.
    connect(Suche, &QLineEdit::textChanged, this, [this] { ListeFuellen(); });
    for (QComboBox* box : {ArtListe, ProjektListe, HaendlerListe, ZeitraumListe})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ListeFuellen(); });
    connect(NurDieser, &QCheckBox::toggled, this, [this] { ListeFuellen(); });
    connect(Liste->header(), &QHeaderView::sectionClicked, this, [this](int spalte) { KopfKlick(spalte); });
    connect(Aktualisieren, &QPushButton::clicked, this, [this] { Laden(); });
    connect(Schliessen, &QPushButton::clicked, this, &QDialog::close);

    // Centres the window on the usable screen area: with 1920x1080 starting at 0,0 the centres are
    // (959,539) and (639,319), so the window moves to (320,220). Without a screen the position is
    // left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Replaces the entries of a box and keeps the user's choice by its text, since its position may
// change. The first entry must be the one for "all": ListeFuellen reads index 0 as no filter.
void TVerlaufForm::AuswahlFuellen(QComboBox* box, const QStringList& werte)
{
    const QString vorher = box->currentText();
    // Clearing and refilling would emit currentIndexChanged and run ListeFuellen on a half-filled
    // box.
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(werte);
    const int index = box->findText(vorher, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // A text that is gone gives -1 and falls back to entry 0; one that moved from position 3 to 5
    // is selected at 5.
    box->setCurrentIndex(index > 0 ? index : 0);
}

void TVerlaufForm::Laden()
{
    // Fehler and Hinweis belong to one load; a leftover Fehler would keep ListeFuellen from
    // showing the new rows.
    Zeilen.clear();
    Fehler.clear();
    Hinweis.clear();
    const TSanduhr sanduhr;
    TVerwendungJson eintraege;
    const bool geladen = FetchVerwendungVerlauf(eintraege, Fehler);
    if (geladen)
        Zeilen = LeseVerlaufZeilen(eintraege);
    // What this machine has not sent yet is on no server: shown too, and
    // alone when the server cannot be reached.
    const std::vector<TVerlaufZeile> lokal = LeseVerlaufZeilen(LokaleVerwendungEintraege());
    Zeilen.insert(Zeilen.end(), lokal.begin(), lokal.end());
    // A failed load with local rows turns the error into a hint, because ListeFuellen shows no
    // rows while Fehler is set. With no local rows the error stays and the list remains empty.
    if (!geladen && !lokal.empty()) {
        Hinweis = Fehler + QStringLiteral("   -   ") +
                  QStringLiteral("Gezeigt werden die noch nicht gesendeten Einträge dieses Rechners.");
        Fehler.clear();
    }
    // The boxes come before the list, since ListeFuellen filters by their current entries. Their
    // signals are blocked, so the closing call is needed to show the rows.
    AuswahlFuellen(ProjektListe, VerlaufProjektAuswahl(Zeilen));
    AuswahlFuellen(HaendlerListe, VerlaufHaendlerAuswahl(Zeilen));
    ListeFuellen();
}

void TVerlaufForm::ListeFuellen()
{
    Liste->clear();
    Gezeigt.clear();
    QStringList koepfe;
    // The captions are rebuilt on each call, so the arrow follows the sort column and direction.
    for (int i = 0; i < vsAnzahl; ++i)
        koepfe << QString::fromUtf8(kSpalten[i])
                      + (i == SortSpalte ? (SortAbsteigend ? QStringLiteral(" ▼") : QStringLiteral(" ▲")) : QString());
    Liste->setHeaderLabels(koepfe);
    if (!Fehler.isEmpty()) {
        Status->setText(Fehler);
        return;
    }
    TVerlaufFilter f;
    // The key is tested as well as the tick, so an empty key cannot narrow the list.
    f.NurDieser = !FilterSchluessel.isEmpty() && NurDieser->isChecked();
    f.Art = FilterArt;
    f.Schluessel = FilterSchluessel;
    // Type and period are passed as positions, 0 being "(alle)" and "gesamt". Reordering the
    // entries in the constructor would change what the filter is given.
    f.ArtFilter = ArtListe->currentIndex();
    f.Projekt = ProjektListe->currentIndex() > 0 ? ProjektListe->currentText() : QString();
    f.Haendler = HaendlerListe->currentIndex() > 0 ? HaendlerListe->currentText() : QString();
    f.Zeitraum = ZeitraumListe->currentIndex();
    f.Suche = Suche->text();
    // The present time is passed in anew on each call, so "letzte 30 Tage" moves along while the
    // window stays open.
    Gezeigt = VerlaufListe(Zeilen, f, SortSpalte, SortAbsteigend, QDateTime::currentDateTime());
    QList<QTreeWidgetItem*> items;
    for (const int i : Gezeigt) {
        auto* item = new QTreeWidgetItem;
        for (int s = 0; s < vsAnzahl; ++s)
            item->setText(s, VerlaufSpaltenText(Zeilen[size_t(i)], s));
        item->setTextAlignment(vsWert, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(item);
    }
    // Added in one go rather than row by row; the tree takes over the items and deletes them at
    // the next clear.
    Liste->addTopLevelItems(items);
    Status->setText(Hinweis.isEmpty() ? VerlaufStatusText(int(Gezeigt.size()), int(Zeilen.size()))
                                      : Hinweis + QStringLiteral("   -   ") +
                                            VerlaufStatusText(int(Gezeigt.size()), int(Zeilen.size())));
}

void TVerlaufForm::KopfKlick(int spalte)
{
    // The list is built again because both the row order and the arrow in the caption depend on
    // the two sort fields.
    VerlaufKopfKlick(spalte, SortSpalte, SortAbsteigend);
    ListeFuellen();
}

TVerlaufForm* ShowVerwendungVerlauf(const QString& art, const QString& schluessel, const QString& titel)
{
    // With no active window the parent is null and the form stands on its own.
    auto* form = new TVerlaufForm(art, schluessel, titel, QApplication::activeWindow());
    form->show();
    // Lets the empty window appear before Laden, which holds up the event loop while it fetches
    // the records.
    QApplication::processEvents();
    form->Laden();
    return form;
}
