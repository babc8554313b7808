#pragma once
// "Dachsystemteile Flachdach - Lichtkuppel / Flachdachfenster": a new roof
// light or flat-roof window. A series of the maker list proposes sizes,
// curb heights and allowances; the dimensions themselves are entered in the
// sketch, and a summary shows the opening the insulation leaves.

#include "flatroof/lichtkuppelnu.h"
#include "foundation/ui/BaseFormU.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLichtkuppel;

class TdsfdLichtkuppelForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TdsfdLichtkuppelForm(QWidget* parent = nullptr);

    // The one dialog of the program, kept until the application ends.
    static TdsfdLichtkuppelForm& Instanz();

    // A new roof light, not yet placed, or none when cancelled.
    std::unique_ptr<TLichtkuppel> CreatePart();
    // The close check of OK: numbers, then the sketch for what is missing.
    void accept() override;

    // The maker list read by the first CreatePart; empty: none.
    QString Herstellerliste;
    // Runs the sketch; unset, the sketch dialog of the program does.
    std::function<bool(TLKSkizzenWerte& werte, const QString& titel)> SkizzeHook;

    const TLKSkizzenWerte& Werte() const { return FWerte; }
    bool SkizzeBestaetigt() const { return FSkizzeBestaetigt; }
    const TLKSerienListe& Serien() const { return FSerien; }

    // The controls, for tests.
    QComboBox *cbSerie = nullptr, *cbGroesse = nullptr, *cbForm = nullptr, *cbMassbezug = nullptr,
              *cbKranzhoehe = nullptr, *cbEinbauart = nullptr, *cbTagesmassKranz = nullptr,
              *cbDurchsturz = nullptr, *cbRWA = nullptr, *cbStatus = nullptr;
    QLineEdit *edKranzhoehe = nullptr, *edDrehung = nullptr;
    QLabel *lbMassbezugListe = nullptr, *lbZusammenfassung = nullptr, *lbWarnung = nullptr, *lbHinweis = nullptr;
    QPushButton* btnSkizze = nullptr;
    TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr;

    bool OpenSketch();

private:
    void LoadMakerList();
    void SeriesChanged(bool durchBenutzer);
    void SizeChanged(int index);
    void UpdateSummary();
    const TLKSerie* Serie() const;

    TLKSerienListe FSerien;
    bool FListeGeladen = false;
    TLKSkizzenWerte FWerte;
    bool FSkizzeBestaetigt = false;
};
