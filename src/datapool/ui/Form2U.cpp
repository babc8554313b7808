/*
 * Builds a small form whose ArtikelSaveTest button fills two save lists with fixed entries and
 * then shows what they hold. Some keys repeat on purpose of the data, so the outcome shows how the
 * lists treat a second entry for a known key. Both lists are locals of the click handler, so each
 * click starts with empty ones, while the rows in ListBox1 pile up from click to click.
 */
#include "datapool/ui/Form2U.h"

#include "datapool/vubKalkTypes.h"
#include "foundation/PascalFormat.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TForm2::TForm2(QWidget* parent) : TNoxBaseForm(parent)
{
    setWindowTitle(QStringLiteral("Form2"));
    auto* layout = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Nur installierte Sprachen"), this);
    EnumSystemLocalesButton = new QPushButton(QStringLiteral("EnumSystemLocales"), this);
    ArtikelSaveTestButton = new QPushButton(QStringLiteral("ArtikelSaveTest"), this);
    layout->addWidget(ListBox1);
    layout->addWidget(CheckBox1);
    layout->addWidget(EnumSystemLocalesButton);
    layout->addWidget(ArtikelSaveTestButton);
    connect(ArtikelSaveTestButton, &QPushButton::clicked, this, &TForm2::ArtikelSaveTestClick);
}

namespace {

// Adds the entry; the list takes it or it is freed here.
template <class List, class Entry>
void addOrFree(List& list, Entry* entry)
{
    // Zero counts as taken too; after that the entry must not be touched here.
    if (list.AddOrUpdate(entry) < 0)
        delete entry;
}

} // namespace

void TForm2::ArtikelSaveTestClick()
{
    TVubSaveArtikelList preise;
    // Five entries for three keys: 5 comes with 10.2 and later 5.0, 19 with 10.2 and later 19.0,
    // and 1 once.
    const std::pair<quint32, double> werte[] = {{5, 10.2}, {1, 10.2}, {19, 10.2}, {19, 19.0}, {5, 5.0}};
    for (const auto& [schluessel, preis] : werte)
        addOrFree(preise, new TVubArtikelSave(schluessel, preis));

    TVubSaveLstKalkList zeiten;
    // The first two entries share this GUID and the file name and differ in text and numbers; the
    // third has its own of both.
    const TGUID g = QUuid::createUuid();
    addOrFree(zeiten, new TVubLstKalkSave(QStringLiteral("aPl2File"), g, QStringLiteral("a Changed Text"), 10.0, 12.0));
    addOrFree(zeiten,
              new TVubLstKalkSave(QStringLiteral("aPl2File"), g, QStringLiteral("a further Changed Text"), 5.0, 5.0));
    addOrFree(zeiten, new TVubLstKalkSave(QStringLiteral("anotherPl2File"), QUuid::createUuid(),
                                          QStringLiteral("a simply changed Text"), 22.0, 3.0));

    for (int i = 0; i < preise.Count(); ++i)
        if (const TVubArtikelSave* e = preise.Items(i))
            ListBox1->addItem(QStringLiteral("ID ") + QString::number(e->Schluessel) + QStringLiteral(", Preis = ") +
                              FloatToStr(e->Preis));
    for (int i = 0; i < zeiten.Count(); ++i)
        if (TVubLstKalkSave* e = zeiten.Items(i))
            ListBox1->addItem(QStringLiteral("ID : ") + e->GUID->GetGUIDString() + QStringLiteral(" Text : ") + e->Text);
}
