// The covering textures of the sample data tree, drawn here: tile pictures
// with their dimension table, and slate pictures with their descriptions.
#include "datagen/Texturen.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

// The first file that could not be written.
QString g_fehler;

void speichere(const QImage& bild, const QString& datei, const char* format)
{
    if (!bild.save(datei, format, 92) && g_fehler.isEmpty())
        g_fehler = QStringLiteral("Textur nicht geschrieben: ") + datei;
}

void schreibe(const QString& datei, const QByteArray& inhalt)
{
    QFile f(datei);
    if ((!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size()) && g_fehler.isEmpty())
        g_fehler = QStringLiteral("Datei nicht geschrieben: ") + datei;
}

// A tile seen from above, its head at the top; the lower end rounded for a
// beaver tail, square with a roll for an interlocking tile. Pixels a
// millimetre: 0.5.
QImage ziegel(int breiteMm, int laengeMm, QColor farbe, bool biber, quint32 saat)
{
    const int w = breiteMm / 2, h = laengeMm / 2;
    QImage bild(w, h, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath umriss;
    if (biber) {
        const double r = w / 2.0;
        umriss.moveTo(0, 0);
        umriss.lineTo(w, 0);
        umriss.lineTo(w, h - r);
        umriss.arcTo(QRectF(0, h - 2 * r, w, 2 * r), 0, -180);
        umriss.closeSubpath();
    } else {
        umriss.addRoundedRect(QRectF(0, 0, w, h), 3, 3);
    }
    QLinearGradient verlauf(0, 0, w, 0);
    verlauf.setColorAt(0, farbe.darker(118));
    verlauf.setColorAt(biber ? 0.5 : 0.35, farbe.lighter(108));
    verlauf.setColorAt(1, farbe.darker(125));
    p.fillPath(umriss, verlauf);
    // The fired clay is never even: a few darker and lighter specks.
    QRandomGenerator zufall(saat);
    p.setClipPath(umriss);
    for (int i = 0; i < w * h / 40; ++i) {
        const QColor c = zufall.bounded(2) ? farbe.darker(110 + zufall.bounded(20)) : farbe.lighter(104 + zufall.bounded(10));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(zufall.bounded(w), zufall.bounded(h)), 0.8, 0.8);
    }
    if (!biber) {
        // The roll of the interlocking tile and the groove beside it.
        p.setPen(QPen(farbe.darker(150), 2));
        p.drawLine(QPointF(w * 0.7, h * 0.1), QPointF(w * 0.7, h));
        p.setPen(QPen(farbe.lighter(120), 1.5));
        p.drawLine(QPointF(w * 0.75, h * 0.1), QPointF(w * 0.75, h));
    }
    p.setClipping(false);
    p.setPen(QPen(farbe.darker(170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(umriss);
    return bild;
}

// One tile of a slate texture: rows of stones with their shadowed lower
// edges, scale stones rounded, rectangular ones straight, the rows offset by
// half a stone; the left-covering picture is the mirror image.
QImage schiefer(int seite, int spalten, int reihen, bool schuppe, quint32 saat)
{
    QImage bild(seite, seite, QImage::Format_RGB32);
    bild.fill(QColor(52, 56, 64));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator zufall(saat);
    const double sw = double(seite) / spalten, sh = double(seite) / reihen;
    for (int r = reihen; r >= -1; --r) {
        const double versatz = (r % 2) ? sw / 2 : 0;
        for (int c = -1; c <= spalten; ++c) {
            const double x = c * sw + versatz, y = r * sh;
            const int grau = 60 + zufall.bounded(26);
            const QColor stein(grau - 6, grau, grau + 10);
            QPainterPath form;
            if (schuppe) {
                form.moveTo(x, y - sh * 0.4);
                form.lineTo(x + sw, y - sh * 0.4);
                form.lineTo(x + sw, y + sh * 0.55);
                form.arcTo(QRectF(x, y + sh * 0.1, sw, sh * 0.9), 0, -180);
                form.closeSubpath();
            } else {
                form.addRect(QRectF(x + 1, y - sh * 0.4, sw - 2, sh * 1.35));
            }
            p.fillPath(form.translated(1.5, 2.5), QColor(25, 27, 32));
            p.fillPath(form, stein);
            p.setPen(QPen(stein.lighter(125), 0.8));
            p.drawPath(form);
        }
    }
    return bild;
}

} // namespace

QString ErzeugeTexturen(const QString& dachOrdner)
{
    g_fehler.clear();
    const QString kacheln = dachOrdner + QStringLiteral("/006_Eindeckung/Ziegel_Dachsteine/Grafiken/Kacheln");
    const QString texturen = dachOrdner + QStringLiteral("/006_Eindeckung/Schiefer/Texturen");
    QDir().mkpath(kacheln);
    QDir().mkpath(texturen);
    speichere(ziegel(180, 380, QColor(176, 78, 50), true, 1), kacheln + QStringLiteral("/Biber.png"), "PNG");
    speichere(ziegel(180, 380, QColor(92, 92, 98), true, 2), kacheln + QStringLiteral("/Biber - anthrazit.png"), "PNG");
    speichere(ziegel(300, 450, QColor(170, 74, 46), false, 3), kacheln + QStringLiteral("/Hohlfalz.png"), "PNG");
    schreibe(kacheln + QStringLiteral("/ziegelmasse.csv"), "Modell;Breite;Laenge\nBiber;180;380\nHohlfalz;300;450\n");

    speichere(schiefer(256, 4, 6, true, 4), texturen + QStringLiteral("/schuppe30_Rechtsdeckung_farbe.jpg"), "JPG");
    speichere(schiefer(256, 4, 6, true, 4).mirrored(true, false),
              texturen + QStringLiteral("/schuppe30_Linksdeckung_farbe.jpg"), "JPG");
    speichere(schiefer(256, 4, 8, false, 5), texturen + QStringLiteral("/rechteck_farbe.jpg"), "JPG");
    schreibe(texturen + QStringLiteral("/schuppe30.json"),
             R"({"art": "schuppe", "dachneigung": 30, "kachel_mm": [800, 600], )"
             R"("dateien": ["schuppe30_Rechtsdeckung", "schuppe30_Linksdeckung"]})" "\n");
    schreibe(texturen + QStringLiteral("/rechteck.json"),
             R"({"art": "rechteck", "dachneigung": 35, "kachel_mm": [1200, 960], "dateien": ["rechteck"]})" "\n");
    return g_fehler;
}
