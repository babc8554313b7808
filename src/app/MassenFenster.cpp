// A roof window taken from a maker's article data: the maker's pool, the
// article choice of the roof-window assistant, the window at the origin.

#include "app/Raumplanung.h"
#include "app/massenermittlung.h"
#include "building/Dachfenster.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "input/Fensterseite.h"
#include "planner/ui/FensterWaehlenU.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTabWidget>

namespace {

struct TFensterHersteller {
    const char* Datei; // below the roof layer folder
    const char* Gruppe;
};

// The pool file and the window article group of each maker button's tag.
const TFensterHersteller* HerstellerFuerTag(int tag)
{
    static const TFensterHersteller orvia{"artikelstammdaten/ORVIA/ORVIA.pl2",
                                          "{F7D1FC79-A394-42AB-890C-CEA2A9E630E8}"};
    static const TFensterHersteller lukra{"artikelstammdaten/Lukra/Lukra.pl2",
                                          "{9B0B8C10-A11B-4185-BC26-54522F121197}"};
    return tag == 1 ? &orvia : tag == 2 ? &lukra : nullptr;
}

} // namespace

TVubLeistung* FensterArtikelWahl(const TGUID& gruppe)
{
    TFensterWaehlenForm form;
    if (!form.Execute(gruppe))
        return nullptr;
    const QListWidgetItem* item = form.Fensterliste->currentItem();
    auto* artikel = item ? dynamic_cast<TVubLeistung*>(static_cast<TVubBase*>(item->data(Qt::UserRole).value<void*>()))
                         : nullptr;
    if (!artikel)
        return nullptr;
    // The project's remembered variants first; an article with nothing left
    // open goes in without a dialog, one whose dialog is cancelled does not.
    TVariantChoices wahl = AktuellesProjekt ? ChoicesOf(AktuellesProjekt->GewaehlteVarianten) : TVariantChoices{};
    const bool bestaetigt = artikel->ChooseVariants(&wahl);
    if (!bestaetigt && artikel->ChosenVariants.size() != artikel->WorkingLists.size())
        return nullptr;
    if (AktuellesProjekt)
        StoreChoices(wahl, AktuellesProjekt->GewaehlteVarianten);
    return artikel;
}

void TMassen::FensterAssistentClick(int tag)
{
    if (tag != 1 || OrviaPlanerDatei().isEmpty()) {
        FensterHerstellerClick(tag);
        return;
    }
    // The assistant plans the windows of one attic room: the room tool on
    // the drawing asks for it.
    PageControl2->setCurrentWidget(SymbolleistenTab);
    if (!WerkzeugOben(Methode(this, &TMassen::MouseProcRaumplanungDown)))
        SpeedButton71Click();
}

// Each part of the relative path found whatever its case; the path as
// written where a part is missing, so the message names it.
QString HerstellerdateiPfad(const QString& ordner, const QString& relativ)
{
    QString pfad = ordner;
    const QStringList teile = relativ.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < teile.size(); ++i) {
        const QDir dir(pfad);
        QString gefunden;
        if (dir.exists(teile[i])) {
            gefunden = teile[i];
        } else {
            const auto filter = i + 1 < teile.size() ? QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
            for (const QString& e : dir.entryList(filter))
                if (e.compare(teile[i], Qt::CaseInsensitive) == 0) {
                    gefunden = e;
                    break;
                }
        }
        pfad = dir.filePath(gefunden.isEmpty() ? teile[i] : gefunden);
    }
    return pfad;
}

void TMassen::FensterHerstellerClick(int tag)
{
    const TFensterHersteller* h = HerstellerFuerTag(tag);
    TProjekt* projekt = AktuellesProjekt;
    if (!h || !projekt || !FensterArtikelWahlHook)
        return;
    const QString datei =
        HerstellerdateiPfad(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach"), QString::fromLatin1(h->Datei));
    if (!QFileInfo::exists(datei)) {
        JournalMessageDlg(Format(Translate(QStringLiteral("Kann die Herstellerdatei %s nicht finden")), {datei}),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!LoadPl2(datei)) {
        JournalMessageDlg(Format(Translate(QStringLiteral("PL2 Datei %s kann nicht geladen werden")), {datei}),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    TVubLeistung* artikel = FensterArtikelWahlHook(TGUID::fromString(QLatin1String(h->Gruppe)));
    if (!artikel)
        return;
    bool ok = false;
    const int b = artikel->GetFeldwert(QStringLiteral("if.Blendrahmenaussenbreite in mm"), false, false, true).toInt(&ok);
    bool ok2 = false;
    const int l = artikel->GetFeldwert(QStringLiteral("if.Blendrahmenaussenlaenge in mm"), false, false, true).toInt(&ok2);
    // An article without a frame size would give a window of no extent.
    if (!ok || !ok2 || b <= 0 || l <= 0) {
        JournalMessageDlg(Translate(QStringLiteral("Breite und Höhe müssen größer als 0 sein.")), TMsgDlgType::mtError,
                          mbOK);
        return;
    }
    auto fenster = std::make_unique<TDachFenster>();
    fenster->CreateFromPunkte(TDachFenster::Rechteckecken(b / 1000.0, l / 1000.0));
    fenster->Name = artikel->GetText(0);
    OnObjektEntfernt(fenster.get());
    fenster->FreeTempData();
    SaveForUndo(Format(Translate(QStringLiteral("%s dem Projekt hinzufügen")), {fenster->Name}));
    TDachFenster* neu = fenster.release();
    projekt->Add(neu);
    neu->SetArtikelnummer(artikel->GetFeldwert(QStringLiteral("Artikel.HAN"), false, false, true));
    projekt->SetModified(true);
    if (!EinrichtenLaeuft) {
        Einstellungen1Click();
        SymbolLeistenAnsichtClick(nullptr);
    }
    NachEinfuegen(neu);
    PageControl1->setCurrentWidget(Testvyk);
    PageControl2->setCurrentIndex(0);
    projekt->SetSelected(false);
    neu->SetSelected(true);
    // Both makers' windows show in the tree at once.
    SetupInspektor();
    Draufsicht1Click();
    Redraw(nullptr, true);
}
