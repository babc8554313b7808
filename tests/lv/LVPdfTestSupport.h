#pragma once
// Templates as RTF strings and a data source of plain lists for the form tests.

#include "lv/LVPdf.h"

#include <QMap>

namespace lvtest {

std::unique_ptr<TLVVorlage> Lies(const QByteArray& rtf);
// The data band marker: kind, sub-kind, list and the two calculations, as
// the word processor writes them (hexadecimal items).
QByteArray Band(int art, int unterart = 0, const QByteArray& liste = {}, const QByteArray& vorher = {},
                const QByteArray& nachher = {});
QByteArray BandEnde();
QByteArray Feld(const QByteArray& name);
// The text of the runs of a paragraph, fields as "[name]".
QString Text(const TLVAbsatz& a);
QString Text(const TLVKnotenListe& knoten);

// Lists of records, each a map of field names to texts; numbers for the
// dotted names ("Position.gp") come from the same texts.
class TestDaten : public TLVDaten {
public:
    QMap<QString, QList<QMap<QString, QString>>> Listen;
    QMap<QString, QString> Felder; // outside any list
    QMap<QString, int> Position;   // current record per list, from 0
    int Fertig = 0;
    bool MeldetLetzten = true;

    bool GeheZuDatensatz(const QString& liste, int index, bool& letzter) override;
    void DatensatzFertig(const QString& liste) override;
    bool FeldWert(const QString& name, QString& wert) override;
    bool ZahlWert(const QString& name, double& wert) override;
    QString Bild;
    double BildB = 0, BildH = 0;
    bool BildWert(const QString& name, double maxBreite, double maxHoehe, QString& datei, double& breite,
                  double& hoehe) override;

private:
    QString m_aktuell;
};

} // namespace lvtest
