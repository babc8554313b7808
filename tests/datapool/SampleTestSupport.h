#pragma once
// The sample pools of the build's data tree and their JSON sources.

#include "DatapoolTestSupport.h"
#include "building/Dachfenster.h"
#include "building/Gauben.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "datapool/vubAustausch.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubScriptHost.h"
#include "foundation/Journal.h"
#include "project/Projekt.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <fstream>

namespace pooltest {

inline const QString kSampleTree = QStringLiteral(HUBRIN_SAMPLE_TREE);
inline const QString kSampleSources = QStringLiteral(HUBRIN_SAMPLE_SOURCES);

// The source of a sample pool, relative to the sources' folder.
inline nlohmann::ordered_json SampleSource(const QString& relative)
{
    std::ifstream in(QFile::encodeName(kSampleSources + u'/' + relative).toStdString());
    return nlohmann::ordered_json::parse(in);
}

inline QString JsonText(const nlohmann::ordered_json& v)
{
    return QString::fromStdString(v.get<std::string>());
}

// The variant dialog of a user who takes what it offers: the Leistung's
// script run for the take-off object, then the remembered or default choices.
inline bool NimmAngebot(TVubLeistung& l, TVariantChoices* choices, bool, TCADBase* takeOff, bool)
{
    if (!l.Script.isEmpty() && takeOff)
        RunPreScript(l, takeOff);
    TVariantChoices none;
    return ApplyVariantChoice(l, choices ? *choices : none);
}

// A standard roof built from the calculator's values and refreshed with the
// project as the current one (it stays so). The building, none when it was
// not built (the calculator's message then in `meldung`).
inline TCADBase* BaueStandardhaus(TProjekt& projekt, QString& meldung, std::unique_ptr<TStandardDach> dach,
                                  std::vector<double> werte)
{
    AktuellesProjekt = &projekt;
    TWerteArray refs;
    for (double& w : werte)
        refs.push_back(&w);
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, refs);
    meldung = ergebnis.Meldung;
    if (ergebnis.Status != 0)
        return nullptr;
    dach->SaveOriginalFlaechen();
    TCADBase* haus = dach.get();
    projekt.Add(dach.release());
    projekt.Refresh();
    return haus;
}

// The sample house: a gable roof 10 x 8 m (or the given length and width),
// eaves height 3 m, pitch 35°, 0.5 m overhangs.
inline TCADBase* BaueBeispielhaus(TProjekt& projekt, QString& meldung, double neigung = 35, double laenge = 10,
                                  double breite = 8)
{
    return BaueStandardhaus(projekt, meldung, std::make_unique<TSattelDach>(),
                            {laenge, breite, 0.5, 0.5, 0.5, 0.5, 3, 3, neigung, neigung});
}

// The sample house at that pitch with a gable dormer 2 m wide at its own
// pitch on the front face (4 m along the eaves, 1 m up), placed and
// intersected as the dormer page places it.
inline bool BaueBeispielhausMitGaube(TProjekt& projekt, QString& meldung, double neigung, double gaubenneigung)
{
    if (!BaueBeispielhaus(projekt, meldung, neigung))
        return false;
    auto g = std::make_unique<TSattelGaube>();
    std::vector<double> werte{2, 0.3, 0.3, 0.3, gaubenneigung, 0.15, 0, 0, 0, 1.4, 0};
    TWerteArray refs;
    for (double& w : werte)
        refs.push_back(&w);
    TStandardDachKalkRec r;
    g->KalkDach(r, refs, false);
    meldung = r.Meldung;
    if (r.Status != 0)
        return false;
    g->SaveOriginalFlaechen();
    g->BackupOriginalFlaechen();
    g->FreiBeweglich = true;
    g->Verschieben(4, 1, 0);
    g->PlatziereGaube(nullptr, true);
    projekt.Add(g.release());
    projekt.Verschneiden();
    projekt.Refresh();
    return true;
}

// The sample house with its gable dormer, a chimney 50 x 50 cm through the
// back face and a roof window 0,78 x 1,18 m in the front face beside the
// dormer, intersected as the opened file has it.
inline bool BaueBeispielhausMitGaubeKaminUndFenster(TProjekt& projekt, QString& meldung, double neigung,
                                                    double gaubenneigung)
{
    if (!BaueBeispielhausMitGaube(projekt, meldung, neigung, gaubenneigung))
        return false;
    std::unique_ptr<TKamin> kamin = BaueKamin(50, 50, 1.5, 0, 40, false);
    kamin->Verschieben(2, 6, 0);
    kamin->PlaceOnDach();
    projekt.Add(kamin.release());
    auto* fenster = new TDachFenster();
    fenster->CreateFromPunkte(TDachFenster::Rechteckecken(0.78, 1.18));
    fenster->Verschieben(7.5, 1, 8);
    projekt.Add(fenster);
    fenster->PlaceOnDachflaeche();
    projekt.Verschneiden();
    projekt.Refresh();
    return true;
}

// A hip roof of that length and width, eaves height 3 m, one pitch on all
// four sides, 0.5 m overhangs.
inline TCADBase* BaueWalmhaus(TProjekt& projekt, QString& meldung, double laenge, double breite, double neigung)
{
    return BaueStandardhaus(projekt, meldung, std::make_unique<TWalmDach>(),
                            {laenge, breite, 0.5, 0.5, 0.5, 0.5, 3, neigung, neigung, neigung, neigung});
}

// The samples copied below a base folder of the test's own; messages shown
// are collected.
class SampleFixture : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        ASSERT_TRUE(QFileInfo::exists(kSampleTree + QStringLiteral("/allgemein.pl2"))) << "the build generates the samples";
        layer = base.path() + QStringLiteral("/Tegmora/Schichten/Dach");
        CopyTree(kSampleTree, layer);
        MessageHandler h;
        h.showMessage = [this](const QString& text) { messages << text; };
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            messages << text;
            return mrOk;
        };
        SetMessageHandler(h);
    }
    void TearDown() override
    {
        FreeDatenpool();
        ResetMessageHandler();
        PoolFixture::TearDown();
    }
    // The pool file a source becomes.
    QString pool(const QString& relative) const
    {
        return layer + u'/' + QString(relative).replace(QStringLiteral(".json"), QStringLiteral(".pl2"));
    }

    QTemporaryDir base;
    QString layer;
    QStringList messages;
};

} // namespace pooltest
