#pragma once
// The data source of the PDF forms: the LV titles and positions of the
// current project, or an article list, answered as German texts, numbers
// for the band calculations and pictures as temporary PNG files.

#include "lv/LVPdf.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TVubBase;
class TVubContainer;
class TVubTitel;
class TVubPosition;
class TArtikelItem;

enum TLVFormTyp { lvtLV = 0, lvtZeit = 1, lvtArtikel = 2, lvtPreisanfrage = 3 };

struct TPreisanfrageKopf {
    QString Lieferant;
    QString Kundennummer;
};

class TLVProjektDaten : public TLVDaten {
public:
    // The article list stays the caller's; without one an article-list form
    // takes the project's own.
    TLVProjektDaten(TLVFormTyp formTyp, TVubBase* artikelliste);
    ~TLVProjektDaten() override;
    TLVProjektDaten(const TLVProjektDaten&) = delete;
    TLVProjektDaten& operator=(const TLVProjektDaten&) = delete;

    bool GeheZuDatensatz(const QString& liste, int index, bool& letzter) override;
    void DatensatzFertig(const QString& liste) override;
    bool FeldWert(const QString& name, QString& wert) override;
    bool ZahlWert(const QString& name, double& wert) override;
    bool BildWert(const QString& name, double maxBreite, double maxHoehe, QString& datei, double& breite,
                  double& hoehe) override;

    TLVFormTyp FormTyp;
    TVubTitel* Titel = nullptr;
    TVubPosition* Position = nullptr;
    TVubPosition* TextPosition = nullptr;
    TVubPosition* NormalPosition = nullptr;
    TVubBase* Artikelliste = nullptr;
    bool ArtikellisteEigen = false;
    TArtikelItem* Artikel = nullptr;
    qint32 ArtikelIndex = 0;
    QString Lieferant, Kundennummer;
    // A text position takes no number: the positions of a title are numbered
    // 1, 2, 3 ... whatever texts stand between them.
    QString TitelNummer = QStringLiteral("1"), PositionsNummer = QStringLiteral("1");
    double TitelBaustellenStunden = 0, SummeBaustellenStunden = 0;
    double TitelWerkstattStunden = 0, SummeWerkstattStunden = 0;
    QStringList Benutzerfelder; // name=value
    QStringList TempDateien;

private:
    int m_titelIndex = 0, m_positionsIndex = 0; // where Titel and Position were last found
    int m_nummer = 0;                           // positions numbered in the current title
    std::unique_ptr<TVubContainer> m_eigeneListe;
    std::unique_ptr<QTemporaryDir> m_tempOrdner; // made on the first picture
    void WaehlePosition(TVubPosition* position);
    TVubBase* Titelliste() const;
    QString NeueTempPng();
    void BildSpeichern(const QImage& bild, QString& datei, double& breite, double& hoehe);
};

// Whole hours and minutes of an hour value: minutes rounded half to even,
// 60 minutes carry into the hours.
void StundenMinuten(double stunden, qint64& ganz, qint64& minuten);

// A project's info text as a letter uses it: its closing greeting ("Mit
// freundlichen Grüßen", "Viele Grüße", and what follows it) ends the letter,
// the text before it leads into the positions. Without a greeting the
// letter closes with "Mit freundlichen Grüßen".
struct TBriefTeile {
    QString Vortext, Gruss;
};
TBriefTeile TeileInfotext(const QString& infotext);
