#include "planner/ui/OrviaFrameU.h"

#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "planner/Eindeckrahmenunit.h"
#include "planner/PlanerBase.h"
#include "planner/orvia.h"
#include "planner/ui/OrviaAnordnungU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace orviaassistent;

namespace {

QString Komma(double wert, const char* format)
{
    return QString::asprintf(format, wert).replace(u'.', u',');
}

QLineEdit* Feld(QWidget* eltern, const QString& text, bool aktiv = true)
{
    auto* e = new QLineEdit(text, eltern);
    e->setEnabled(aktiv);
    e->setMaximumWidth(110);
    return e;
}

// Fills a box with the items and selects the text; blocked while it writes.
void Fuelle(QComboBox* box, const QStringList& items, const QString& auswahl)
{
    const QSignalBlocker sperre(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(int(items.indexOf(auswahl)));
    // One choice only: nothing to choose.
    box->setEnabled(items.size() != 1);
}

} // namespace

TOrviaFrame::TOrviaFrame(QWidget* parent)
    : QWidget(parent)
    , Auswahl(Fensterkatalog)
{
    setObjectName(QStringLiteral("OrviaFrame1"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    BaueProjektdaten();
    BaueFensterdaten();
    BaueFensterauswahl();
    BaueFensteranordnung();
}

TOrviaFrame::~TOrviaFrame() = default;

void TOrviaFrame::BaueProjektdaten()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("orviaallgemein"));
    auto* form = new QFormLayout;
    eindeckung = new QComboBox(seite);
    eindeckung->addItems(Eindeckungen());
    rinnenmaterial = new QComboBox(seite);
    rinnenmaterial->addItems(Rinnenmaterialien());
    raumnutzung = new QComboBox(seite);
    raumnutzung->addItems(Raumnutzungen());
    hf = new QRadioButton(QStringLiteral("Holzfenster"), seite);
    kf = new QRadioButton(QStringLiteral("Kunststofffenster"), seite);
    auto* material = new QHBoxLayout;
    material->addWidget(hf);
    material->addWidget(kf);
    material->addStretch();
    EdRaumgrundflaeche = Feld(seite, QStringLiteral("0,000"));
    ProzentLF = Feld(seite, QStringLiteral("15"));
    lichtbedarf = Feld(seite, QStringLiteral("3,600"));
    EdWandfenster = Feld(seite, QStringLiteral("0"));
    Edit1 = Feld(seite, QString(), false);
    form->addRow(QStringLiteral("Eindeckung :"), eindeckung);
    form->addRow(QStringLiteral("Rinnenmaterial :"), rinnenmaterial);
    form->addRow(QStringLiteral("Raumnutzung :"), raumnutzung);
    form->addRow(QStringLiteral("Fenstermaterial :"), material);
    form->addRow(QStringLiteral("Raumgrundfläche (m²) :"), EdRaumgrundflaeche);
    form->addRow(QStringLiteral("Lichtbedarf (%) :"), ProzentLF);
    form->addRow(QStringLiteral("empfohlene Lichtfläche (m²) :"), lichtbedarf);
    form->addRow(QStringLiteral("Lichtfläche der Wandfenster (m²) :"), EdWandfenster);
    form->addRow(QStringLiteral("benötigte Lichtfläche gesamt (m²) :"), Edit1);
    Description1 = new QLabel(seite);
    Description1->setWordWrap(true);
    auto* weiter = new QPushButton(QStringLiteral("weiter"), seite);
    auto* v = new QVBoxLayout(seite);
    v->addLayout(form);
    v->addWidget(Description1);
    v->addStretch();
    v->addWidget(weiter, 0, Qt::AlignRight);
    PageControl1->addTab(seite, QStringLiteral("Projektdaten"));

    connect(weiter, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(eindeckung, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.SetzeEindeckung(i);
        NeigungChange();
    });
    connect(rinnenmaterial, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.SetzeRinnenmaterial(i);
        ZeigeAuswahl();
        NeigungChange();
    });
    connect(raumnutzung, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (Raum)
            Raum->SetRaumnutzung(TRaumnutzung(GueltigeRaumnutzung(i)));
        if (window())
            window()->setWindowTitle(QStringLiteral("ORVIA Dachwohnfenster Assistent - %1").arg(raumnutzung->currentText()));
        Auswahl.SetzeRaumnutzung(i);
        ZeigeAuswahl();
        NeigungChange();
    });
    auto material_ = [this](bool holz) {
        if (Aktualisierung)
            return;
        Description1->setText(holz ? QStringLiteral("Für Räume, in denen die Optik und die Gebrauchseigenschaften eines "
                                                    "hochwertigen Naturholzfensters gewünscht werden.")
                                   : QStringLiteral("Bevorzugt für Küche, Bad und WC sowie für alle übrigen Räume, in "
                                                    "denen Feuchtigkeit anfällt oder ein weißes, pflegeleichtes und "
                                                    "wartungsfreies Schwingfenster gewünscht wird."));
        Auswahl.SetzeMaterial(holz);
        ZeigeAuswahl();
        NeigungChange();
    };
    connect(hf, &QRadioButton::clicked, this, [material_] { material_(true); });
    connect(kf, &QRadioButton::clicked, this, [material_] { material_(false); });
    for (QLineEdit* e : {EdRaumgrundflaeche, ProzentLF})
        connect(e, &QLineEdit::editingFinished, this, [this] { EdRaumgrundflaecheExit(); });
    for (QLineEdit* e : {lichtbedarf, EdWandfenster})
        connect(e, &QLineEdit::editingFinished, this, [this] { NeigungChange(); });
}

void TOrviaFrame::BaueFensterdaten()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet2"));
    auto* form = new QFormLayout;
    bedienung = new QComboBox(seite);
    bedienung->addItems({QLatin1String(Untenbedienung), QLatin1String(Obenbedienung)});
    ComboBox2 = new QComboBox(seite);
    ComboBox3 = new QComboBox(seite);
    ComboBox4 = new QComboBox(seite);
    CheckBox1 = new QCheckBox(QStringLiteral("Elektrische Ausführung / ORVIA Elektra :"), seite);
    ComboBox5 = new QComboBox(seite);
    form->addRow(QStringLiteral("Fenstergruppe :"), bedienung);
    form->addRow(QStringLiteral("Fenstertyp :"), ComboBox2);
    form->addRow(QStringLiteral("Oberfläche :"), ComboBox3);
    form->addRow(QStringLiteral("Außenabdeckung :"), ComboBox4);
    form->addRow(QString(), CheckBox1);
    form->addRow(QStringLiteral("Verglasung :"), ComboBox5);
    auto* technik = new QGroupBox(QStringLiteral("Technische Daten"), seite);
    auto* t = new QFormLayout(technik);
    auto wert = [&](QLabel*& label, const char* text) {
        label = new QLabel(technik);
        t->addRow(QString::fromUtf8(text), label);
    };
    wert(LWaermedurchgangskoeffizient, "Wärmedurchgangskoeffizient");
    wert(LGesamtenergiedurchlaessigkeit, "Gesamt Energiedurchlässigkeit");
    wert(LSchalldaemmwert, "Schalldämmwert");
    wert(LLichtdurchlaessigkeit, "Lichtdurchlässigkeit");
    wert(LWaermedurchgangswert, "Luftdichtheitsklasse");
    wert(LSchallschutzklasse, "Schallschutzklasse");
    wert(LUVLichtDurchlaessigkeit, "UV-Lichtdurchlässigkeit");
    wert(Preis, "unverbindliche Preisempfehlung\nin EURO ohne MwSt.");
    auto* weiter = new QPushButton(QStringLiteral("weiter"), seite);
    auto* v = new QVBoxLayout(seite);
    v->addLayout(form);
    v->addWidget(technik);
    v->addStretch();
    v->addWidget(weiter, 0, Qt::AlignRight);
    PageControl1->addTab(seite, QStringLiteral("Fensterdaten"));

    connect(weiter, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(bedienung, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.SetzeBedienung(i == 0);
        ZeigeAuswahl();
        NeigungChange();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool an) {
        Auswahl.SetzeElektrisch(an);
        ZeigeAuswahl();
        NeigungChange();
    });
    const std::array<std::pair<QComboBox*, void (TFensterauswahl::*)(const QString&)>, 4> boxen{
        {{ComboBox2, &TFensterauswahl::SetzeTypname},
         {ComboBox3, &TFensterauswahl::SetzeOberflaeche},
         {ComboBox4, &TFensterauswahl::SetzeAussenabdeckung},
         {ComboBox5, &TFensterauswahl::SetzeVerglasung}}};
    for (const auto& [box, setze] : boxen)
        connect(box, &QComboBox::textActivated, this, [this, setze = setze](const QString& text) {
            (Auswahl.*setze)(text);
            ZeigeAuswahl();
            NeigungChange();
        });
}

void TOrviaFrame::BaueFensterauswahl()
{
    auto* seite = new QWidget;
    seite->setObjectName(QStringLiteral("TabSheet1"));
    auto* form = new QFormLayout;
    Neigung = Feld(seite, QStringLiteral("45,000"), false);
    Kniestockhoehe = Feld(seite, QStringLiteral("0,600"), false);
    Neigungswahl = new QComboBox(seite);
    Neigungswahl->addItems({QStringLiteral("empfohlen"), QStringLiteral("maximal zulässig")});
    Aufkeilrahmen = new QCheckBox(QStringLiteral("Aufkeilrahmen verwenden :"), seite);
    EntireRoom = new QCheckBox(QStringLiteral("Lichtbedarf für gesamten Raum ermitteln"), seite);
    ComboBox6 = new QComboBox(seite);
    form->addRow(QStringLiteral("Dachneigung (°) :"), Neigung);
    form->addRow(QStringLiteral("min. Kniestockhöhe (m) :"), Kniestockhoehe);
    form->addRow(QStringLiteral("Fenstergrößen :"), Neigungswahl);
    form->addRow(QString(), Aufkeilrahmen);
    form->addRow(QString(), EntireRoom);
    form->addRow(QStringLiteral("Fenstergröße :"), ComboBox6);

    auto* tabelle = new QGridLayout;
    const QStringList koepfe{QString(), QStringLiteral("Größe"), QStringLiteral("Anzahl"),
                             QStringLiteral("Lichtfläche (m²)"), QStringLiteral("Preis"), QStringLiteral("Menge")};
    for (int c = 0; c < koepfe.size(); ++c)
        tabelle->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(koepfe[c]), seite), 0, c);
    for (int r = 0; r < Tabellenzeilen; ++r) {
        TZeile& z = Zeilen[size_t(r)];
        const QString nr = QString::asprintf("%02d", r + 1);
        z.radio = new QRadioButton(seite);
        z.radio->setObjectName(QStringLiteral("radio") + nr);
        z.G = new QLabel(seite);
        z.LG = new QLabel(seite);
        z.anz = new QLabel(seite);
        z.qm = new QLabel(seite);
        z.LP = new QLabel(seite);
        z.FMenge = Feld(seite, QString());
        z.FMenge->setObjectName(QStringLiteral("FMenge") + nr);
        z.FMenge->setMaximumWidth(60);
        auto* groesse = new QHBoxLayout;
        groesse->addWidget(z.G);
        groesse->addWidget(z.LG);
        tabelle->addWidget(z.radio, r + 1, 0);
        tabelle->addLayout(groesse, r + 1, 1);
        tabelle->addWidget(z.anz, r + 1, 2);
        tabelle->addWidget(z.qm, r + 1, 3);
        tabelle->addWidget(z.LP, r + 1, 4);
        tabelle->addWidget(z.FMenge, r + 1, 5);
        connect(z.FMenge, &QLineEdit::textEdited, this, [this, r] { FMengeChange(r); });
    }
    auto* v = new QVBoxLayout(seite);
    v->addLayout(form);
    v->addLayout(tabelle);
    v->addStretch();
    PageControl1->addTab(seite, QStringLiteral("Fensterauswahl"));

    for (QCheckBox* box : {Aufkeilrahmen, EntireRoom})
        connect(box, &QCheckBox::toggled, this, [this] {
            Auswahl.Aufkeilrahmen = Aufkeilrahmen->isChecked();
            NeigungChange();
        });
    connect(Neigungswahl, &QComboBox::currentIndexChanged, this, [this](int i) {
        Auswahl.Neigungswahl = TNeigungswahl(i);
        NeigungChange();
    });
    connect(ComboBox6, &QComboBox::textActivated, this, [this](const QString& text) {
        Auswahl.SetzeGroesse(text);
        ZeigeTechDaten();
    });
}

void TOrviaFrame::Start(TRaum* raum, TCADBase* gebaeude, int eindeckungIndex)
{
    LadeFensterdatenEinmal();
    Raum = raum;
    Gebaeude = gebaeude;
    Aktualisierung = true;
    AktuelleDachflaeche = nullptr;
    if (Raum) {
        Raum->SetRaumnutzung(TRaumnutzung(GueltigeRaumnutzung(Raum->Raumnutzung)));
        Raum->SetSelected(false);
        // The largest roof face of the room; ties keep the earlier one.
        double groesste = -1;
        for (int i = 0; i < Raum->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(Raum->Items(i)); f && f->Typ == ftDach && f->GetMenge(true) > groesste) {
                groesste = f->GetMenge(true);
                AktuelleDachflaeche = f;
            }
        const double grund = Raum->Grundflaeche->GetGrundflaeche();
        EdRaumgrundflaeche->setText(Komma(grund, "%.1f"));
        lichtbedarf->setText(Komma(Lichtbedarf(Zahl(ProzentLF->text()), grund), "%.1f"));
    }
    {
        const QSignalBlocker a(eindeckung), b(raumnutzung), c(bedienung);
        eindeckung->setCurrentIndex(eindeckungIndex);
        raumnutzung->setCurrentIndex(Raum ? GueltigeRaumnutzung(Raum->Raumnutzung) : 6);
        Auswahl.Eindeckung = eindeckungIndex;
        Auswahl.Holz = !KunststoffFuerRaumnutzung(raumnutzung->currentIndex());
        const double p = AktuelleDachflaeche ? AktuelleDachflaeche->GetNeigung() : 45.0;
        Auswahl.Neigung = p;
        Neigung->setText(Komma(p, "%.3f"));
        // The cascade starts from top-operated windows.
        Auswahl.SetzeBedienung(false);
    }
    if (window())
        window()->setWindowTitle(QStringLiteral("ORVIA Dachwohnfenster Assistent - %1").arg(raumnutzung->currentText()));
    Anordnung->SetzeDachflaeche(Raum, AktuelleDachflaeche, Gebaeude);
    Aktualisierung = false;
    PageControl1->setCurrentIndex(0);
    ZeigeAuswahl();
    NeigungChange();
}

void TOrviaFrame::BaueFensteranordnung()
{
    Anordnung = new TAnordnungsseite;
    Anordnung->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(Anordnung, QStringLiteral("Fensteranordnung"));
    BitBtn2 = new QPushButton(QStringLiteral("gewählte Fenster platzieren"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    if (auto* v = qobject_cast<QVBoxLayout*>(PageControl1->widget(2)->layout()))
        v->addWidget(BitBtn2, 0, Qt::AlignRight);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void TOrviaFrame::BitBtn2Click()
{
    TAnordnung& m = Anordnung->Modell;
    m.LeerePositionen();
    m.KombiMoeglich = Auswahl.Kombination.KombiMoeglich;
    m.ZwillingMoeglich = Auswahl.Kombination.ZwillingMoeglich;
    m.Aufkeilrahmen = Aufkeilrahmen->isChecked();
    const QString groesse = Auswahl.Groesse;
    for (TZeile& z : Zeilen) {
        bool zahl = false;
        const int n = z.FMenge->text().trimmed().toInt(&zahl);
        if (!z.radio->isChecked() || !zahl || n <= 0)
            continue;
        Auswahl.SetzeGroesse(z.G->text());
        Anordnung->Platzieren(Auswahl.AktuellesFenster, n);
        z.radio->setAutoExclusive(false);
        z.radio->setChecked(false);
        z.radio->setAutoExclusive(true);
    }
    Auswahl.SetzeGroesse(groesse);
    NeigungChange();
    PageControl1->setCurrentWidget(Anordnung);
}

void TOrviaFrame::LoeseKombinationen()
{
    Anordnung->Modell.LoeseKombinationen();
}

void TOrviaFrame::BitBtn1Click()
{
    const int i = PageControl1->currentIndex();
    if (i + 1 < PageControl1->count())
        PageControl1->setCurrentIndex(i + 1);
}

double TOrviaFrame::BenoetigtesLicht() const
{
    const double bedarf = Zahl(lichtbedarf->text()) - Zahl(EdWandfenster->text());
    if (EntireRoom->isChecked() || !AktuelleDachflaeche || !Raum)
        return bedarf;
    return Flaechenanteil(bedarf, AktuelleDachflaeche->GetGrundflaeche(), Raum->Grundflaeche->GetGrundflaeche());
}

void TOrviaFrame::EdRaumgrundflaecheExit()
{
    for (QLineEdit* e : {EdRaumgrundflaeche, ProzentLF})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0,000"));
    lichtbedarf->setText(Komma(Lichtbedarf(Zahl(ProzentLF->text()), Zahl(EdRaumgrundflaeche->text())), "%.1f"));
    NeigungChange();
}

void TOrviaFrame::ZeigeAuswahl()
{
    Aktualisierung = true;
    const QSignalBlocker a(bedienung), b(CheckBox1), c(hf), d(kf);
    bedienung->setCurrentIndex(Auswahl.Unten ? 0 : 1);
    bedienung->setEnabled(!(Auswahl.Neigung > MaxNeigungUntenbedienung));
    CheckBox1->setChecked(Auswahl.Elektrisch);
    CheckBox1->setEnabled(Auswahl.ElektrischAktiv());
    (Auswahl.Holz ? hf : kf)->setChecked(true);
    Fuelle(ComboBox2, Auswahl.Typnamen, Auswahl.Typname);
    Fuelle(ComboBox3, Auswahl.Oberflaechen, Auswahl.Oberflaeche);
    Fuelle(ComboBox4, Auswahl.Aussenabdeckungen, Auswahl.Aussenabdeckung);
    Fuelle(ComboBox5, Auswahl.Verglasungen, Auswahl.Verglasung);
    QStringList groessen;
    for (const auto& g : Auswahl.Groessen)
        groessen.append(g.first);
    Fuelle(ComboBox6, groessen, Auswahl.Groesse);
    ZeigeTechDaten();
    Aktualisierung = false;
}

void TOrviaFrame::ZeigeTechDaten()
{
    TOrviaFenster* f = Auswahl.AktuellesFenster;
    if (!f)
        return;
    const auto& w = f->GetTechDaten().Werte;
    LWaermedurchgangskoeffizient->setText(Komma(w[0], "%.1f W/(m²K)"));
    LGesamtenergiedurchlaessigkeit->setText(Komma(w[1], "%.2f"));
    LSchalldaemmwert->setText(Komma(w[2], "%.0f db"));
    LLichtdurchlaessigkeit->setText(Komma(w[3], "%.2f %%"));
    LWaermedurchgangswert->setText(Komma(w[4], "%.0f"));
    LSchallschutzklasse->setText(Komma(w[6], "%.0f"));
    LUVLichtDurchlaessigkeit->setText(Komma(w[14], "%.2f"));
    const TKalk* k = f->ErsteKalk();
    Preis->setText(Komma(k ? k->Preis : 0.0, "%.2f €"));
}

void TOrviaFrame::NeigungChange()
{
    if (Aktualisierung)
        return;
    Aktualisierung = true;
    const double bedarf = Zahl(lichtbedarf->text()) - Zahl(EdWandfenster->text());
    Edit1->setText(Komma(bedarf, "%.1f"));
    Auswahl.WendeNeigungAn(Zahl(Neigung->text()));
    {
        const QSignalBlocker a(Aufkeilrahmen), b(bedienung);
        Aufkeilrahmen->setEnabled(Auswahl.AufkeilrahmenAktiv);
        Aufkeilrahmen->setChecked(Auswahl.Aufkeilrahmen);
    }
    const auto zeilen = Auswahl.Lichttabelle(BenoetigtesLicht());
    for (int r = 0; r < Tabellenzeilen; ++r) {
        TZeile& z = Zeilen[size_t(r)];
        const bool belegt = r < int(zeilen.size());
        const QSignalBlocker sperre(z.FMenge);
        z.radio->setVisible(belegt);
        z.FMenge->setVisible(belegt);
        z.radio->setChecked(belegt && r == 0);
        if (!belegt) {
            for (QLabel* l : {z.G, z.LG, z.anz, z.qm, z.LP})
                l->clear();
            continue;
        }
        const TTabellenzeile& t = zeilen[size_t(r)];
        z.G->setText(t.Groesse);
        z.LG->setText(t.Masse);
        z.anz->setText(QString::number(t.Anzahl));
        z.FMenge->setText(QString::number(t.Menge));
        z.qm->setText(Komma(t.Licht, "%.1f"));
        z.LP->setText(Komma(t.Preis, "%.2f €"));
    }
    Aktualisierung = false;
    ZeigeAuswahl();
}

void TOrviaFrame::FMengeChange(int zeile)
{
    if (Aktualisierung)
        return;
    TZeile& z = Zeilen[size_t(zeile)];
    const int n = MengeAusText(z.FMenge->text());
    const quint8 s = GroessennummerVonCode(z.G->text());
    z.qm->setText(Komma(n * Fenstergroessen[s].Lichtflaeche, "%.1f"));
    double preis = Auswahl.Groessenpreise[s];
    if (preis == 0 && Auswahl.AktuellesFenster && Auswahl.AktuellesFenster->ErsteKalk())
        preis = Auswahl.AktuellesFenster->ErsteKalk()->Preis;
    z.LP->setText(Komma(n * preis, "%.2f €"));
    z.radio->setChecked(true);
}
