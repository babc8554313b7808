#pragma once
// The dormer kinds whose bodies are cut out of eight planes: shed, gable,
// hipped, half-hipped and pointed. Each checks its values, makes its planes
// in build coordinates (x along the front, y into the roof, z up, the front
// wall in y = 0), solves them and keeps what it needs: reference points,
// dormer point and connection edges.

#include "building/Gaube.h"

#define GAUBEN_ART(Klasse)                                                                             \
    class Klasse : public TGaube {                                                                     \
        QIV_CLASS(Klasse, TGaube)                                                                      \
    public:                                                                                            \
        Klasse() { benenne(); }                                                                        \
        static QString ParameterHilfe();                                                               \
        QString GetParameterHilfe() const override { return ParameterHilfe(); }                        \
        void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau) override; \
        void WriteWetoXML(QTextStream& datei) override;                                                \
                                                                                                       \
    protected:                                                                                         \
        int traufschnittMindestflaechen() const override;                                              \
        std::vector<std::pair<int, int>> traufschnittEcken() const override;                           \
                                                                                                       \
    public:                                                                                            \
        Klasse##_EXTRA                                                                                 \
    };

#define TSchleppGaube_EXTRA
#define TSattelGaube_EXTRA
#define TWalmGaube_EXTRA
#define TKrueppelwalmGaube_EXTRA QString GetParameterKuerzel() override;
#define TSpitzgaube_EXTRA                                                                              \
    /* Runs its roof edges down to the main roof; the front wall follows them. */                      \
    void FitToDachflaeche(TFlaeche* flaeche1, TFlaeche* flaeche2) override;                            \
    bool ContainsPunkt(const RPunkt& p) override;                                                      \
    TFlaeche* GetGrundriss() override { return TDach::GetGrundriss(); }

GAUBEN_ART(TSchleppGaube)
GAUBEN_ART(TSattelGaube)
GAUBEN_ART(TWalmGaube)
GAUBEN_ART(TKrueppelwalmGaube)
GAUBEN_ART(TSpitzgaube)

#undef GAUBEN_ART

void RegisterGaubenArten();
