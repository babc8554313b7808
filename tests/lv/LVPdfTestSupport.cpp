/*
 * Builds small RTF templates, reads parsed ones back as plain text and stands in for the data
 * source when a form is merged. Band, BandEnde and Feld return RTF pieces that a test joins into a
 * document for Lies to parse. On the data side, GeheZuDatensatz picks the list and record, and
 * FeldWert, which ZahlWert builds on, answers from that record first. The tests fill the public
 * maps themselves beforehand.
 */
#include "LVPdfTestSupport.h"

namespace lvtest {

std::unique_ptr<TLVVorlage> Lies(const QByteArray& rtf)
{
    auto v = std::make_unique<TLVVorlage>();
    v->LeseRtf(rtf);
    return v;
}

// The three texts are written as hexadecimal bytes, so a semicolon in them cannot split the
// marker: Band(1, 2, "AB") gives "1;0;2;7;1;;4142;;;;;".
QByteArray Band(int art, int unterart, const QByteArray& liste, const QByteArray& vorher, const QByteArray& nachher)
{
    return "{\\*\\wpmergepar " + QByteArray::number(art) + ";0;" + QByteArray::number(unterart) + ";7;1;;" +
           liste.toHex().toUpper() + ";" + vorher.toHex().toUpper() + ";" + nachher.toHex().toUpper() +
           ";;;}\\wpmergestart\\par\n";
}

QByteArray BandEnde()
{
    return "\\wpmergeend\\par\n";
}

QByteArray Feld(const QByteArray& name)
{
    return "{\\field{\\*\\fldinst{ MERGEFIELD " + name + " }}{\\fldrslt{<" + name + ">}}}";
}

QString Text(const TLVAbsatz& a)
{
    QString s;
    for (const TLVLauf& l : a.Laeufe)
        s += l.IstFeld ? QLatin1Char('[') + l.Text + QLatin1Char(']') : l.Text;
    return s;
}

// One line per node: a row whose first cell has paragraphs a and b and whose second has c becomes
// "|a/b|c|". Other kinds of node are left out.
QString Text(const TLVKnotenListe& knoten)
{
    QStringList out;
    for (const auto& k : knoten) {
        if (auto* a = dynamic_cast<const TLVAbsatz*>(k.get())) {
            out << Text(*a);
        } else if (auto* z = dynamic_cast<const TLVZeile*>(k.get())) {
            QStringList zellen;
            for (const auto& c : z->Zellen) {
                QStringList absaetze;
                for (const auto& p : c->Absaetze)
                    absaetze << Text(*p);
                zellen << absaetze.join(QLatin1Char('/'));
            }
            out << QLatin1Char('|') + zellen.join(QLatin1Char('|')) + QLatin1Char('|');
        }
    }
    return out.join(QLatin1Char('\n'));
}

// The index counts from 1, Position from 0. An unknown list is created empty by the lookup and so
// yields false, which leaves the current record as it was.
bool TestDaten::GeheZuDatensatz(const QString& liste, int index, bool& letzter)
{
    const auto& l = Listen[liste];
    if (index < 1 || index > l.size())
        return false;
    Position[liste] = index - 1;
    m_aktuell = liste;
    letzter = MeldetLetzten && index == l.size();
    return true;
}

void TestDaten::DatensatzFertig(const QString&)
{
    ++Fertig;
}

// A field of the current record hides one of the same name in Felder; a name the record lacks
// falls through to Felder.
bool TestDaten::FeldWert(const QString& name, QString& wert)
{
    if (!m_aktuell.isEmpty()) {
        const auto& l = Listen[m_aktuell];
        const int p = Position.value(m_aktuell);
        if (p < l.size() && l[p].contains(name)) {
            wert = l[p][name];
            return true;
        }
    }
    if (Felder.contains(name)) {
        wert = Felder[name];
        return true;
    }
    return false;
}

bool TestDaten::ZahlWert(const QString& name, double& wert)
{
    QString text;
    if (!FeldWert(name, text))
        return false;
    bool ok = false;
    wert = text.toDouble(&ok);
    return ok;
}

bool TestDaten::BildWert(const QString& name, double, double, QString& datei, double& breite, double& hoehe)
{
    // Only "#BILD" with a picture set is answered here; the rest goes to the base class, with both
    // size limits passed as 0.
    if (name != QLatin1String("#BILD") || Bild.isEmpty())
        return TLVDaten::BildWert(name, 0, 0, datei, breite, hoehe);
    datei = Bild;
    breite = BildB;
    hoehe = BildH;
    return true;
}

} // namespace lvtest
