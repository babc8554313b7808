// Reading STL and OBJ models as templates.
#include "project/VorlageImportU.h"

#include "cad/VorlageAnzeige.h"
#include "cad/Vektor3.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr qint64 PufferGroesse = 1048576;
constexpr qint64 MeldeIntervall = 65536;
// 80 bytes of header text and the 32-bit triangle count that starts at byte 80.
constexpr qint64 STLKopf = 84;
// Normal (12 bytes), three corners (36) and a 2-byte attribute.
constexpr qint64 STLDatensatz = 50;
// Beyond this a coordinate is no building in any unit: a broken or hostile file.
constexpr double GroessteKoordinate = 1e12;

// File comments of 3-D modelling programs, whose OBJ files usually have Y up.
constexpr const char* YObenProgramme[] = {"autodesk", "blender", "maya", "3ds max"};

const QString MeldungAbgebrochen = QStringLiteral("Abgebrochen.");

[[noreturn]] void fehler(const QString& text)
{
    throw EVorlageImport(text);
}

// The callback answers true to cancel, which ends the run through the same exception as an error.
// An empty callback is allowed.
void melde(const TVorlageFortschrittFunc& fortschritt, int prozent)
{
    if (fortschritt && fortschritt(prozent))
        fehler(MeldungAbgebrochen);
}

QString zeilenanfang(const QByteArray& zeile)
{
    return QString::fromUtf8(zeile.left(60));
}

// Blank- and tab-separated tokens of one line.
class Tokens {
public:
    // Keeps a reference to the line and pointers into it, so the line must outlive this object and
    // stay unchanged while tokens are taken.
    explicit Tokens(const QByteArray& zeile) : m_zeile(zeile), m_p(zeile.constData()), m_ende(m_p + zeile.size()) {}
    QByteArray Next()
    {
        while (m_p < m_ende && (*m_p == ' ' || *m_p == '\t'))
            ++m_p;
        const char* anfang = m_p;
        while (m_p < m_ende && *m_p != ' ' && *m_p != '\t')
            ++m_p;
        return QByteArray(anfang, qsizetype(m_p - anfang));
    }
    double Zahl()
    {
        const QByteArray t = Next();
        if (t.isEmpty())
            fehler(QStringLiteral("Die Datei enthaelt eine unvollstaendige Zeile: \"%1\".").arg(zeilenanfang(m_zeile)));
        const char* a = t.constData();
        const char* e = a + t.size();
        if (a < e && *a == '+')
            ++a;
        double v = 0;
        const auto r = std::from_chars(a, e, v);
        // The whole token must be a number: 1.5x stops before the x and is refused, as are
        // infinity, NaN and values beyond the limit.
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v) || std::fabs(v) > GroessteKoordinate)
            fehler(QStringLiteral("Die Datei enthaelt eine ungueltige Zahl: \"%1\" (Zeile \"%2\").")
                       .arg(QString::fromUtf8(t), zeilenanfang(m_zeile)));
        return v;
    }

private:
    const QByteArray& m_zeile;
    const char* m_p;
    const char* m_ende;
};

bool istWort(const QByteArray& token, const char* wort)
{
    return token.compare(wort, Qt::CaseInsensitive) == 0;
}

struct Box {
    RPunkt Min{0, 0, 0}, Max{0, 0, 0};
    bool leer = true;
    void Add(const RPunkt& p)
    {
        if (leer) {
            Min = Max = p;
            leer = false;
            return;
        }
        Min = {std::min(Min.X, p.X), std::min(Min.Y, p.Y), std::min(Min.Z, p.Z)};
        Max = {std::max(Max.X, p.X), std::max(Max.Y, p.Y), std::max(Max.Z, p.Z)};
    }
};

double laenge(const RPunkt& a, const RPunkt& b)
{
    return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + (b.Z - a.Z) * (b.Z - a.Z));
}

RPunkt umrechnen(double x, double y, double z, double f, bool yOben)
{
    // With Y up the model is turned by 90 degrees about X, which makes Z the height without
    // mirroring it: (1, 2, 3) at factor 1 becomes (1, -3, 2).
    return yOben ? RPunkt{f * x, -f * z, f * y} : RPunkt{f * x, f * y, f * z};
}

// The size rule of binary STL, in 64 bits so that no count overflows it.
qint64 binaerGroesse(quint32 n)
{
    // 12 triangles give 84 + 50 * 12 = 684 bytes.
    return STLKopf + STLDatensatz * qint64(n);
}

quint32 leseAnzahl(TZeilenLeser& leser)
{
    char kopf[STLKopf];
    if (leser.Read(kopf, STLKopf) != STLKopf)
        fehler(QStringLiteral("Die STL-Datei ist unvollstaendig: %1 Dreiecke angekuendigt, Datei zu kurz.").arg(0));
    // STL stores numbers little-endian whatever the machine. The reader now stands at the first
    // record.
    return qFromLittleEndian<quint32>(kopf + 80);
}

// Checks the announced count against the size before anything is read or allocated.
void pruefeBinaerGroesse(const TZeilenLeser& leser, quint32 n)
{
    if (leser.Size() < binaerGroesse(n))
        fehler(QStringLiteral("Die STL-Datei ist unvollstaendig: %1 Dreiecke angekuendigt, Datei zu kurz.").arg(n));
}

// The three corners of one binary record, checked.
void leseDatensatz(TZeilenLeser& leser, quint32 i, RPunkt ecken[3])
{
    char satz[STLDatensatz];
    if (leser.Read(satz, STLDatensatz) != STLDatensatz)
        fehler(QStringLiteral("Die STL-Datei ist unvollstaendig: %1 Dreiecke angekuendigt, Datei zu kurz.").arg(i));
    for (int k = 0; k < 3; ++k) {
        double w[3];
        for (int c = 0; c < 3; ++c) {
            float f;
            // The first 12 bytes hold the normal, which is skipped. The last coordinate (k = 2, c
            // = 2) starts at 12 + 24 + 8 = 44 and ends before the 2 attribute bytes.
            const quint32 bits = qFromLittleEndian<quint32>(satz + 12 + 12 * k + 4 * c);
            std::memcpy(&f, &bits, 4);
            w[c] = f;
            if (!std::isfinite(w[c]) || std::fabs(w[c]) > GroessteKoordinate)
                fehler(QStringLiteral("Die Datei enthaelt eine ungueltige Zahl: \"%1\" (Zeile \"%2\").")
                           .arg(QString::number(w[c]), QStringLiteral("Dreieck %1").arg(i + 1)));
        }
        ecken[k] = {w[0], w[1], w[2]};
    }
}

// Every record of a binary STL, after the size check; answers the count.
template <class Action>
quint32 jederDatensatz(TZeilenLeser& leser, const TVorlageFortschrittFunc& fortschritt, int basis, Action action)
{
    const quint32 n = leseAnzahl(leser);
    pruefeBinaerGroesse(leser, n);
    RPunkt ecken[3];
    for (quint32 i = 0; i < n; ++i) {
        // Each pass takes half of the scale: basis 0 gives 0 to 50, basis 50 gives 50 to 100. With
        // n = 0 the loop body is not entered, so there is no division by zero.
        if (i % MeldeIntervall == 0)
            melde(fortschritt, int(std::nearbyint(50.0 * i / n)) + basis);
        leseDatensatz(leser, i, ecken);
        action(ecken);
    }
    return n;
}


} // namespace

// --- line reader -------------------------------------------------------------

TZeilenLeser::TZeilenLeser(const QString& datei) : m_datei(datei)
{
    if (!m_datei.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2")
                              .arg(QDir::toNativeSeparators(datei), m_datei.errorString()));
    m_groesse = m_datei.size();
    m_puffer.resize(PufferGroesse);
}

// Replaces the buffer's content, so it may only be called once all of it is consumed. A read error
// (-1) counts as 0 bytes and looks to callers like the end of the file.
bool TZeilenLeser::fuellen()
{
    m_pos = 0;
    m_fuellung = std::max<qint64>(0, m_datei.read(m_puffer.data(), PufferGroesse));
    m_gelesen += m_fuellung;
    return m_fuellung > 0;
}

// Answers false only when no byte was left. An empty line gives true with an empty text, and a
// last line without a line feed is still delivered.
bool TZeilenLeser::ReadLine(QByteArray& zeile)
{
    zeile.clear();
    bool etwas = false;
    for (;;) {
        if (m_pos >= m_fuellung && !fuellen())
            break;
        etwas = true;
        const char* anfang = m_puffer.constData() + m_pos;
        const void* lf = std::memchr(anfang, '\n', size_t(m_fuellung - m_pos));
        if (lf) {
            const qint64 n = static_cast<const char*>(lf) - anfang;
            zeile.append(anfang, qsizetype(n));
            m_pos += n + 1;
            break;
        }
        zeile.append(anfang, qsizetype(m_fuellung - m_pos));
        m_pos = m_fuellung;
    }
    // Done after the loop because CR and LF may lie in two different blocks.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    return etwas;
}

// Works on the same buffer position as ReadLine. Fewer than n bytes come back only when the file
// ends or a read fails.
qint64 TZeilenLeser::Read(char* ziel, qint64 n)
{
    qint64 kopiert = 0;
    while (kopiert < n) {
        if (m_pos >= m_fuellung && !fuellen())
            break;
        const qint64 k = std::min(n - kopiert, m_fuellung - m_pos);
        std::memcpy(ziel + kopiert, m_puffer.constData() + m_pos, size_t(k));
        m_pos += k;
        kopiert += k;
    }
    return kopiert;
}

int TZeilenLeser::Progress() const
{
    if (m_groesse <= 0)
        return 100;
    // Bytes fetched minus those still unread in the buffer: with 1048576 of 4194304 bytes fetched
    // and half of them used, 524288 are consumed, which gives 12 percent.
    const qint64 verbraucht = m_gelesen - (m_fuellung - m_pos);
    return int(std::min<qint64>(100, verbraucht * 100 / m_groesse));
}

// --- format and analysis -----------------------------------------------------

qint32 DetectVorlageFormat(const QString& datei)
{
    const QString endung = QFileInfo(datei).suffix();
    if (endung.compare(QStringLiteral("obj"), Qt::CaseInsensitive) == 0)
        return vaOBJ;
    if (endung.compare(QStringLiteral("stl"), Qt::CaseInsensitive) != 0)
        return vaUnbekannt;
    TZeilenLeser leser(datei);
    if (leser.Size() < STLKopf)
        return vaSTLAscii;
    char kopf[STLKopf];
    leser.Read(kopf, STLKopf);
    // An exact match of size and count is tested first because binary files, too, may have a
    // header beginning with "solid". That word decides only when the size does not fit.
    if (leser.Size() == binaerGroesse(qFromLittleEndian<quint32>(kopf + 80)))
        return vaSTLBinaer;
    return QByteArray(kopf, 80).trimmed().toLower().startsWith("solid") ? vaSTLAscii : vaSTLBinaer;
}

void AnalyseVorlage(TVorlageAnalyse& analyse, const QString& datei, const TVorlageFortschrittFunc& fortschritt)
{
    analyse = TVorlageAnalyse();
    if (!QFileInfo(datei).isFile())
        fehler(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(datei));
    analyse.Art = DetectVorlageFormat(datei);
    if (analyse.Art == vaUnbekannt)
        fehler(QStringLiteral("Nur STL- und OBJ-Dateien koennen als Vorlage geladen werden."));
    TZeilenLeser leser(datei);
    Box box;
    auto punkt = [&](const RPunkt& p) {
        box.Add(p);
        ++analyse.Punktanzahl;
    };
    if (analyse.Art == vaSTLBinaer) {
        analyse.Dreiecksanzahl = jederDatensatz(leser, fortschritt, 0, [&](const RPunkt (&ecken)[3]) {
            for (const RPunkt& p : ecken)
                punkt(p);
        });
    } else {
        QByteArray zeile;
        qint64 zeilen = 0;
        bool kommentarGenommen = false;
        while (leser.ReadLine(zeile)) {
            if (++zeilen % MeldeIntervall == 0)
                melde(fortschritt, leser.Progress() / 2);
            if (analyse.Art == vaOBJ && !kommentarGenommen && analyse.Punktanzahl == 0) {
                const QByteArray getrimmt = zeile.trimmed();
                if (getrimmt.startsWith('#')) {
                    const QString text = QString::fromUtf8(getrimmt.mid(1, 80)).trimmed();
                    if (!text.isEmpty()) {
                        analyse.Kommentar = text;
                        kommentarGenommen = true;
                    }
                    continue;
                }
            }
            Tokens t(zeile);
            const QByteArray erstes = t.Next();
            if (analyse.Art == vaSTLAscii) {
                if (!istWort(erstes, "vertex"))
                    continue;
                const double x = t.Zahl(), y = t.Zahl(), z = t.Zahl();
                punkt({x, y, z});
                // Counted over the whole file, not per loop. leseSTLAscii drops incomplete loops,
                // so it reaches at most this number, which is the limit for TSammler.
                if (analyse.Punktanzahl % 3 == 0)
                    ++analyse.Dreiecksanzahl;
            } else if (erstes == "v") {
                const double x = t.Zahl(), y = t.Zahl(), z = t.Zahl();
                punkt({x, y, z});
            } else if (erstes == "f") {
                qint64 j = 0;
                while (!t.Next().isEmpty())
                    ++j;
                // A polygon of j corners is split into j - 2 triangles, the same way as in
                // leseOBJ: five corners give 3.
                if (j >= 3)
                    analyse.Dreiecksanzahl += j - 2;
            }
        }
    }
    if (analyse.Punktanzahl < 3 || analyse.Dreiecksanzahl == 0)
        fehler(QStringLiteral("Die Datei enthaelt keine Dreiecke - sie ist leer oder kein 3D-Modell."));
    analyse.Min = box.Min;
    analyse.Max = box.Max;
    const double d = laenge(box.Min, box.Max);
    // Guesses the unit from the box diagonal: 20 keeps factor 1, 2000 takes 0.01 and 20000 takes
    // 0.001, each time giving 20 after conversion. The value is only a preset that the options can
    // replace.
    analyse.Einheitfaktor = d <= 300 ? 1.0 : d <= 15000 ? 0.01 : 0.001;
    if (analyse.Art == vaOBJ) {
        const QString klein = analyse.Kommentar.toLower();
        for (const char* name : YObenProgramme)
            if (klein.contains(QLatin1String(name)))
                analyse.YOben = true;
    }
}

TVorlageOptionen VorlageStandardOptionen(const TVorlageAnalyse& analyse)
{
    TVorlageOptionen o;
    o.Einheitfaktor = analyse.Einheitfaktor;
    o.YOben = analyse.YOben;
    return o;
}

// --- collector ---------------------------------------------------------------

namespace {

// Collects the mesh of the second pass and merges points that fall into the same cubic grid cell.
// A hash table with open addressing maps the cell key to the index in Punkte; m_zelle <= 0
// switches merging off. The limits are the counts of the first pass.
class TSammler {
public:
    TSammler(const TVorlageOptionen& optionen, double zelle, const RPunkt& ursprung, qint64 maxPunkte,
             qint64 maxDreiecke)
        : m_optionen(optionen), m_zelle(zelle), m_ursprung(ursprung), m_maxPunkte(maxPunkte),
          m_maxDreiecke(maxDreiecke)
    {
        Punkte.reserve(1024);
        Anzahl.reserve(1024);
        Dreiecke.reserve(1024);
        if (m_zelle > 0) {
            // The size has to be a power of two because finde uses size - 1 as a mask. -1 in
            // m_werte marks a free slot; the key cannot, since 0 is the valid key of the first
            // cell.
            m_schluessel.assign(65536, 0);
            m_werte.assign(65536, -1);
        }
    }

    qint32 AddPoint(double x, double y, double z)
    {
        // The second pass may not find more than the first: the file changed.
        if (++m_punkteGelesen > m_maxPunkte)
            fehler(QStringLiteral("Die Datei wurde waehrend des Ladens veraendert."));
        const RPunkt v = umrechnen(x, y, z, m_optionen.Einheitfaktor, m_optionen.YOben);
        if (m_zelle <= 0)
            return anhaengen(v);
        // m_ursprung is the lower corner of the converted box, so the differences are not negative
        // and trunc rounds down. ImportVorlage chooses the cell so that an index stays within
        // about 2000000 and fits in 21 bits.
        const qint64 i = qint64(std::trunc((v.X - m_ursprung.X) / m_zelle));
        const qint64 j = qint64(std::trunc((v.Y - m_ursprung.Y) / m_zelle));
        const qint64 k = qint64(std::trunc((v.Z - m_ursprung.Z) / m_zelle));
        // Packs i into bits 0 to 20, j into 21 to 41 and k into 42 to 62. Cell (1, 2, 0) gives 1 +
        // 2 * 2097152 = 4194305.
        const quint64 key = (quint64(i) & 0x1FFFFF) | ((quint64(j) << 21) & 0x3FFFFFFFFFFull)
                            | ((quint64(k) & 0x1FFFFF) << 42);
        size_t slot = finde(key);
        if (m_werte[slot] >= 0) {
            const qint32 index = m_werte[slot];
            RPunkt& p = Punkte[size_t(index)];
            // Moves the stored point to the mean of all points merged into it, without keeping
            // them: x = 1.0 followed by 1.2 gives 1.0 + 0.2 / 2 = 1.1.
            const double n = ++Anzahl[size_t(index)];
            p = {p.X + (v.X - p.X) / n, p.Y + (v.Y - p.Y) / n, p.Z + (v.Z - p.Z) / n};
            return index;
        }
        const qint32 index = anhaengen(v);
        // Keeps at least half of the table free, so that the probing in finde ends; 65536 slots
        // are doubled at point 32769. Growing moves the entries, so the slot found before is stale
        // and must be looked up again.
        if (m_werte.size() < 2 * Punkte.size()) {
            wachsen();
            slot = finde(key);
        }
        m_schluessel[slot] = key;
        m_werte[slot] = index;
        return index;
    }

    void AddTriangle(qint32 a, qint32 b, qint32 c)
    {
        // Counted before collapsed triangles are dropped, since the first pass counted those as
        // well.
        if (++m_dreieckeGelesen > m_maxDreiecke)
            fehler(QStringLiteral("Die Datei wurde waehrend des Ladens veraendert."));
        if (a == b || b == c || a == c)
            return;
        Dreiecke.push_back({a, b, c});
    }

    std::vector<RPunkt> Punkte;
    std::vector<qint32> Anzahl;
    std::vector<std::array<qint32, 3>> Dreiecke;

private:
    qint32 anhaengen(const RPunkt& v)
    {
        if (Punkte.size() >= size_t(std::numeric_limits<qint32>::max()))
            fehler(QStringLiteral("Die Datei hat zu viele Punkte."));
        Punkte.push_back(v);
        Anzahl.push_back(1);
        return qint32(Punkte.size() - 1);
    }
    // Linear probing: answers the slot holding the key or, if it is absent, the free slot where it
    // belongs. The caller tells them apart by m_werte.
    size_t finde(quint64 key) const
    {
        const size_t maske = m_werte.size() - 1;
        size_t slot = size_t(key * 0x9E3779B1ull) & maske;
        while (m_werte[slot] >= 0 && m_schluessel[slot] != key)
            slot = (slot + 1) & maske;
        return slot;
    }
    void wachsen()
    {
        std::vector<quint64> alteSchluessel = std::move(m_schluessel);
        std::vector<qint32> alteWerte = std::move(m_werte);
        m_schluessel.assign(alteSchluessel.size() * 2, 0);
        m_werte.assign(alteWerte.size() * 2, -1);
        for (size_t s = 0; s < alteWerte.size(); ++s)
            if (alteWerte[s] >= 0) {
                const size_t neu = finde(alteSchluessel[s]);
                m_schluessel[neu] = alteSchluessel[s];
                m_werte[neu] = alteWerte[s];
            }
    }

    TVorlageOptionen m_optionen;
    double m_zelle;
    RPunkt m_ursprung;
    qint64 m_maxPunkte, m_maxDreiecke;
    qint64 m_punkteGelesen = 0, m_dreieckeGelesen = 0;
    std::vector<quint64> m_schluessel;
    std::vector<qint32> m_werte;
};

void leseSTLAscii(TZeilenLeser& leser, TSammler& sammler, const TVorlageFortschrittFunc& fortschritt)
{
    QByteArray zeile;
    qint64 zeilen = 0;
    qint32 lauf[3];
    int imLauf = 0;
    while (leser.ReadLine(zeile)) {
        if (++zeilen % MeldeIntervall == 0)
            melde(fortschritt, leser.Progress() / 2 + 50);
        Tokens t(zeile);
        const QByteArray erstes = t.Next();
        if (istWort(erstes, "vertex")) {
            const double x = t.Zahl(), y = t.Zahl(), z = t.Zahl();
            lauf[imLauf++] = sammler.AddPoint(x, y, z);
            if (imLauf == 3) {
                sammler.AddTriangle(lauf[0], lauf[1], lauf[2]);
                imLauf = 0;
            }
        } else if (istWort(erstes, "endloop")) {
            // Discards the corners of an unfinished loop, so that they cannot join vertices of the
            // next facet.
            imLauf = 0;
        }
    }
}

void leseSTLBinaer(TZeilenLeser& leser, TSammler& sammler, const TVorlageFortschrittFunc& fortschritt)
{
    jederDatensatz(leser, fortschritt, 50, [&](const RPunkt (&ecken)[3]) {
        qint32 idx[3];
        for (int k = 0; k < 3; ++k)
            idx[k] = sammler.AddPoint(ecken[k].X, ecken[k].Y, ecken[k].Z);
        sammler.AddTriangle(idx[0], idx[1], idx[2]);
    });
}

void leseOBJ(TZeilenLeser& leser, TSammler& sammler, const TVorlageFortschrittFunc& fortschritt)
{
    QByteArray zeile;
    qint64 zeilen = 0;
    // Maps the vertex numbers of the file to indices in Punkte. They differ once points are
    // merged: two vertices in one cell share an index.
    std::vector<qint32> tabelle;
    std::vector<qint32> ecken;
    while (leser.ReadLine(zeile)) {
        if (++zeilen % MeldeIntervall == 0)
            melde(fortschritt, leser.Progress() / 2 + 50);
        Tokens t(zeile);
        const QByteArray erstes = t.Next();
        if (erstes == "v") {
            const double x = t.Zahl(), y = t.Zahl(), z = t.Zahl();
            tabelle.push_back(sammler.AddPoint(x, y, z));
        } else if (erstes == "f") {
            ecken.clear();
            for (QByteArray tok = t.Next(); !tok.isEmpty(); tok = t.Next()) {
                const qsizetype strich = tok.indexOf('/');
                const QByteArray nummer = strich >= 0 ? tok.left(strich) : tok;
                bool ok = false;
                const qint64 k = nummer.toLongLong(&ok);
                if (!ok)
                    fehler(QStringLiteral("Ungueltige Flaechenangabe in der OBJ-Datei: \"%1\".").arg(zeilenanfang(zeile)));
                // Numbers start at 1; negative ones count back from the vertices read so far. With
                // 10 vertices, 3 gives index 2 and -1 gives 10 - 1 = 9. A face can therefore not
                // name a vertex that comes later in the file.
                const qint64 index = k > 0 ? k - 1 : qint64(tabelle.size()) + k;
                if (k == 0 || index < 0 || index >= qint64(tabelle.size()))
                    fehler(QStringLiteral("Die OBJ-Datei verweist auf Punkt %1, den es nicht gibt.")
                               .arg(QString::fromUtf8(nummer)));
                ecken.push_back(tabelle[size_t(index)]);
            }
            // Fan around the first corner: corners 0 to 4 give (0,1,2), (0,2,3), (0,3,4). Fewer
            // than three give nothing, as in the count of the first pass.
            for (size_t i = 2; i < ecken.size(); ++i)
                sammler.AddTriangle(ecken[0], ecken[i - 1], ecken[i]);
        }
    }
}

RPunkt normale(const TVorlage& v, const std::array<qint32, 3>& d)
{
    const RPunkt& p0 = v.Punkte[size_t(d[0])];
    const RPunkt& p1 = v.Punkte[size_t(d[1])];
    const RPunkt& p2 = v.Punkte[size_t(d[2])];
    return Normiert(Kreuzprodukt(VektorDifferenz(p1, p0), VektorDifferenz(p2, p0)));
}

// Fills Kanten with the sides that belong to a single triangle or where triangles meet at more
// than winkel degrees. Punkte and Dreiecke must be complete, as the result refers to point
// indices.
void berechneKanten(TVorlage& v, double winkel)
{
    std::vector<RPunkt> normalen(v.Dreiecke.size());
    for (size_t t = 0; t < v.Dreiecke.size(); ++t)
        normalen[t] = normale(v, v.Dreiecke[t]);
    std::vector<std::pair<quint64, qint32>> seiten;
    seiten.reserve(v.Dreiecke.size() * 3);
    for (size_t t = 0; t < v.Dreiecke.size(); ++t)
        for (int l = 0; l < 3; ++l) {
            const quint32 a = quint32(v.Dreiecke[t][size_t(l)]), b = quint32(v.Dreiecke[t][size_t((l + 1) % 3)]);
            // Smaller index in the upper half, so that both directions of a side give the same key
            // and sorting puts its triangles next to each other.
            seiten.emplace_back((quint64(std::min(a, b)) << 32) | std::max(a, b), qint32(t));
        }
    std::sort(seiten.begin(), seiten.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // For 30 degrees the limit is about 0.866: a right angle gives 0 and becomes an edge, coplanar
    // triangles give 1 and do not. fabs below keeps neighbours of opposite winding from counting
    // as a fold.
    const double grenze = std::cos(winkel * M_PI / 180.0);
    v.Kanten.clear();
    for (size_t i = 0; i < seiten.size();) {
        size_t j = i + 1;
        while (j < seiten.size() && seiten[j].first == seiten[i].first)
            ++j;
        bool kante = j - i == 1;
        const RPunkt& n0 = normalen[size_t(seiten[i].second)];
        for (size_t k = i + 1; k < j && !kante; ++k) {
            const RPunkt& n = normalen[size_t(seiten[k].second)];
            kante = std::fabs(Skalarprodukt(n0, n)) < grenze;
        }
        if (kante)
            v.Kanten.push_back({qint32(seiten[i].first >> 32), qint32(seiten[i].first & 0xFFFFFFFFu)});
        i = j;
    }
}

Box punkteBox(const std::vector<RPunkt>& punkte)
{
    Box b;
    for (const RPunkt& p : punkte)
        b.Add(p);
    return b;
}

} // namespace

std::unique_ptr<TVorlage> ImportVorlage(const QString& datei, const TVorlageAnalyse& analyse,
                                        const TVorlageOptionen& optionen, const TVorlageFortschrittFunc& fortschritt)
{
    // Written as a negation so that NaN, too, is refused.
    if (!(optionen.Einheitfaktor > 0) || !std::isfinite(optionen.Einheitfaktor))
        fehler(QStringLiteral("Die Einheit ist ungueltig."));
    if (analyse.Art != vaSTLAscii && analyse.Art != vaSTLBinaer && analyse.Art != vaOBJ)
        fehler(QStringLiteral("Nur STL- und OBJ-Dateien koennen als Vorlage geladen werden."));
    Box box;
    // All eight corners are converted because turning the axes flips a sign: Z from 0 to 3 becomes
    // Y from -3 to 0, so the old minimum no longer gives the new one. The bits of e select minimum
    // or maximum per axis.
    for (int e = 0; e < 8; ++e)
        box.Add(umrechnen(e & 1 ? analyse.Max.X : analyse.Min.X, e & 2 ? analyse.Max.Y : analyse.Min.Y,
                          e & 4 ? analyse.Max.Z : analyse.Min.Z, optionen.Einheitfaktor, optionen.YOben));
    const double d = laenge(box.Min, box.Max);
    // The first bound limits the grid to 2000000 cells along the diagonal, as the key in AddPoint
    // needs; the second takes over for diagonals below 1000.
    double zelle = std::max(d / 2000000.0, 0.0005);
    bool ausgeduennt = false;
    if (optionen.MaxDreiecke > 0 && optionen.MaxDreiecke < analyse.Dreiecksanzahl) {
        // Larger cells merge more points and so collapse more triangles: MaxDreiecke = 20000 gives
        // sqrt(10000) = 100, a cell of one hundredth of the diagonal. This only steers the result;
        // nothing cuts it to the exact number.
        zelle = std::max(zelle, d / std::sqrt(0.5 * optionen.MaxDreiecke));
        ausgeduennt = true;
    }
    // analyse must come from the same file: its counts are the limits and its box gives the grid
    // origin.
    TSammler sammler(optionen, zelle, box.Min, analyse.Punktanzahl, analyse.Dreiecksanzahl);
    {
        TZeilenLeser leser(datei);
        if (analyse.Art == vaSTLAscii)
            leseSTLAscii(leser, sammler, fortschritt);
        else if (analyse.Art == vaSTLBinaer)
            leseSTLBinaer(leser, sammler, fortschritt);
        else
            leseOBJ(leser, sammler, fortschritt);
    }
    if (sammler.Dreiecke.empty())
        fehler(QStringLiteral(
            "Nach dem Einlesen ist kein Dreieck uebrig - die Datei ist leer oder zu stark ausgeduennt."));
    auto vorlage = std::make_unique<TVorlage>();
    vorlage->Name = datei;
    vorlage->Punkte.assign(sammler.Punkte.begin(), sammler.Punkte.end());
    vorlage->Dreiecke.assign(sammler.Dreiecke.begin(), sammler.Dreiecke.end());
    vorlage->Ausgeduennt = ausgeduennt;
    vorlage->DreieckeDatei = analyse.Dreiecksanzahl;
    Box b = punkteBox(vorlage->Punkte);
    if (optionen.InNullpunkt) {
        // Remembers the shift, so that point plus Offset gives the position before it.
        vorlage->Offset = b.Min;
        for (RPunkt& p : vorlage->Punkte)
            p = {p.X - b.Min.X, p.Y - b.Min.Y, p.Z - b.Min.Z};
        b = punkteBox(vorlage->Punkte);
    }
    vorlage->Min = b.Min;
    vorlage->Max = b.Max;
    berechneKanten(*vorlage, optionen.Kantenwinkel);
    // A cancel at this last report still discards the finished model, because the exception makes
    // the unique_ptr free it.
    melde(fortschritt, 100);
    return vorlage;
}

std::unique_ptr<TVorlageNetz> VorlageAlsNetz(const TVorlage& vorlage)
{
    auto netz = std::make_unique<TVorlageNetz>();
    // Three consecutive numbers per point, so point i starts at 3 * i and the edge indices stay
    // valid unchanged: point 5 starts at 15. Triangles are not passed on.
    netz->Ecken.reserve(vorlage.Punkte.size() * 3);
    for (const RPunkt& p : vorlage.Punkte) {
        netz->Ecken.push_back(p.X);
        netz->Ecken.push_back(p.Y);
        netz->Ecken.push_back(p.Z);
    }
    netz->Kanten.reserve(vorlage.Kanten.size());
    for (const auto& k : vorlage.Kanten)
        netz->Kanten.emplace_back(k[0], k[1]);
    netz->Min = vorlage.Min;
    netz->Max = vorlage.Max;
    return netz;
}
