// The background picture under the drawing (from the clipboard or a file)
// and the picture export of the drawing.
#include "app/massenermittlung.h"

#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "foundation/Bilddatei.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/SafeSave.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace {

// Puts a picture under the drawing, lightens it, and exports the drawing as a bitmap.
// Hintergrundgrafik1Click is a toggle: it removes a present picture, or else takes one from the
// clipboard or a file and fits it to Image1. SpeedButton113Click replaces FHintergrundBild with a
// lighter version. The export does not grab the screen but renders the project anew at 600 by 450.
// Both ways of saving end in BitmapSchreiben, and the dialogs run through replaceable hooks whose
// empty result means cancelled. The filter built here follows the formats Qt can read at run time.
QString BildFilter()
{
    QStringList muster;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        muster << QStringLiteral("*.") + QString::fromLatin1(f);
    return Translate(QStringLiteral("Grafiken")) + QStringLiteral(" (") + muster.join(u' ') + QStringLiteral(");;")
         + Translate(QStringLiteral("Alle Dateien")) + QStringLiteral(" (*)");
}

// Written through a temporary file; false after the message when it fails.
bool BitmapSchreiben(const QImage& bild, const QString& datei)
{
    // Encoding goes to memory first, so a picture that cannot be encoded never touches the target
    // file.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "BMP")) {
        JournalMessageDlg(Translate(QStringLiteral("Die Grafik konnte nicht gespeichert werden.")),
                          TMsgDlgType::mtError, mbOK);
        return false;
    }
    try {
        // A failed write arrives as an exception; it becomes a message and false, so that it does
        // not leave the click handler.
        SaveFileAtomically(datei, daten);
    } catch (const std::exception& e) {
        JournalMessageDlg(ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

QString MitEndung(QString datei)
{
    // An empty name means a cancelled dialog and must stay empty, or it would turn into a file
    // called ".bmp". "plan" becomes "plan.bmp", "plan.BMP" stays, "plan.png" becomes
    // "plan.png.bmp".
    if (!datei.isEmpty() && !datei.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        datei += QStringLiteral(".bmp");
    return datei;
}

} // namespace

std::function<QString(QWidget*)> BildDateiDialogHook = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, Translate(QStringLiteral("Grafik öffnen")), QString(), BildFilter());
};

std::function<QString(QWidget*)> BitmapSpeichernDialogHook = [](QWidget* parent) {
    // The dialog asks before it overwrites.
    return MitEndung(QFileDialog::getSaveFileName(parent, Translate(QStringLiteral("Grafik speichern")), QString(),
                                                  Translate(QStringLiteral("Bitmaps (*.bmp)"))));
};

QImage TMassen::HintergrundEinpassen(const QImage& bild, QSize client)
{
    QImage ziel(client, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    // The margin of 5 on each side needs more than 10 pixels both ways; below that, or without a
    // picture, the result is a plain white area of the client's size.
    if (bild.isNull() || client.width() <= 10 || client.height() <= 10)
        return ziel;
    const QRect innen(5, 5, client.width() - 10, client.height() - 10);
    const QRect passend = FitRectToAspect(innen, bild.width(), bild.height());
    // Only the size of the fitted rectangle is used; its place is worked out from the centre. A
    // size of 390 x 195 in a 400 x 300 client starts at x = 200 - 195 = 5 and y = 150 - 97 = 53.
    const QRect r(client.width() / 2 - passend.width() / 2, client.height() / 2 - passend.height() / 2,
                  passend.width(), passend.height());
    QPainter p(&ziel);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, bild);
    return ziel;
}

QImage TMassen::HintergrundAufhellen(const QImage& bild)
{
    // Format_RGB32 holds one QRgb per pixel, which the cast of the scan line below depends on. The
    // caller's picture is not changed.
    QImage hell = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < hell.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(hell.scanLine(y));
        for (int x = 0; x < hell.width(); ++x) {
            const QRgb c = zeile[x];
            const int kleinster = std::min({qRed(c), qGreen(c), qBlue(c)});
            // Light pixels, such as the white margin, stay as they are. Every pixel of the result
            // has reached 220, so lightening twice changes nothing more.
            if (kleinster >= 220)
                continue;
            // Steps of 10 on every channel until none is below 220; a
            // channel past 244 saturates.
            const int schritte = (220 - kleinster + 9) / 10;
            // The division rounds up: for (95, 120, 200) it gives 134 / 10 = 13 steps, so 130 is
            // added, and the pixel becomes (225, 255, 255).
            auto heben = [schritte](int v) {
                v += 10 * schritte;
                return v > 244 ? 255 : v;
            };
            zeile[x] = qRgb(heben(qRed(c)), heben(qGreen(c)), heben(qBlue(c)));
        }
    }
    return hell;
}

void TMassen::Hintergrundgrafik1Click()
{
    if (!FHintergrundBild.isNull()) {
        SetHintergrundBild(QImage());
        return;
    }
    QImage bild;
    const QMimeData* inhalt = QGuiApplication::clipboard()->mimeData();
    if (inhalt && inhalt->hasImage()) {
        const QImage ablage = QGuiApplication::clipboard()->image();
        // The clipboard can announce a picture that yields none; after the message bild is still
        // null, so the file dialog follows.
        if (ablage.isNull()) {
            JournalMessageDlg(Translate(QStringLiteral("Das Grafikformat wird nicht unterstützt")),
                              TMsgDlgType::mtError, mbOK);
        } else {
            const TModalResult r = JournalMessageDlg(
                Translate(QStringLiteral("In der Zwischenablage befindet sich eine Grafik.\nMöchtest Du diese verwenden?")),
                TMsgDlgType::mtConfirmation, mbYesNoCancel);
            // Cancel ends the command, whereas No leaves bild null and leads on to the file
            // dialog.
            if (r == mrCancel)
                return;
            if (r == mrYes) {
                bild = ablage;
                if (JournalMessageDlg(Translate(QStringLiteral("Möchtest Du die Grafik auch in einer Datei speichern?")),
                                      TMsgDlgType::mtConfirmation, mbYesNo)
                    == mrYes) {
                    // Saving is an extra: a cancelled dialog or a failed write does not keep the
                    // picture from being used.
                    const QString datei = BitmapSpeichernDialogHook(this);
                    if (!datei.isEmpty())
                        BitmapSchreiben(bild, datei);
                }
            }
        }
    }
    if (bild.isNull()) {
        const QString datei = BildDateiDialogHook(this);
        if (datei.isEmpty())
            return;
        bild = BildDateiLesen(datei);
        if (bild.isNull()) {
            JournalMessageDlg(Translate(QStringLiteral("Das Grafikformat wird nicht unterstützt")),
                              TMsgDlgType::mtError, mbOK);
            return;
        }
    }
    SetHintergrundBild(HintergrundEinpassen(bild, Image1->size()));
}

void TMassen::SpeedButton113Click()
{
    if (FHintergrundBild.isNull())
        return;
    FHintergrundBild = HintergrundAufhellen(FHintergrundBild);
    Redraw(this, true);
}

void TMassen::SpeedButton111Click()
{
    // The clipboard copy comes before the dialog, so it is made even if saving is cancelled.
    CopyZeichnungToClipboard();
    const QString datei = BitmapSpeichernDialogHook(this);
    if (datei.isEmpty() || !AktuellesProjekt)
        return;
    const QRect rect(0, 0, 600, 450);
    QImage bild(rect.size(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The screen's fit stays as it is.
        const ViewStateGuard sicht;
        // Zoom and pan are neutral while the file is rendered, so the user's current zoom does not
        // carry over; the old values return at the end of the block.
        const ScopedChange<double> zoom(ZoomFaktor, 1.0);
        const ScopedChange<QPoint> pan(PanOffset, QPoint());
        const ScopedChange<quint8> art(Zeichenart, quint8(4));
        FitViewScale3D(rect, AktuellesProjekt, 1.42);
        // The painter has to be gone before bild is converted, which the end of this block
        // ensures.
        QPainter painter(&bild);
        QPainterCanvas canvas(painter);
        AktuellesProjekt->PaintView(rect, canvas, true, true, nullptr);
    }
    // Indexed8 cuts the picture down to at most 256 colours, one byte per pixel.
    BitmapSchreiben(bild.convertToFormat(QImage::Format_Indexed8), datei);
}
