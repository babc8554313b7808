/*
 * Builds a modal dialog for the distance to the eaves, the kind of snow guard and the basis of
 * calculation. The constructor creates all controls with their defaults and has Bild draw the two
 * pictures, so no image files are needed. Execute shows the dialog and reports only whether it was
 * accepted; the entries are not evaluated here but stay in the controls.
 */
#include "building/ui/autoschneesicherungu.h"
#include "building/ui/LukrasolarModulTypeU.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A roof slope with the guard at the eaves; with people below (traffic
// safety) or with the load arrows on the rafters (building statics).
QPixmap Bild(bool verkehr)
{
    QPixmap bild(96, 64);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 40, 30), 3));
    p.drawLine(8, 44, 70, 10);
    p.setPen(QPen(Qt::darkGray, 2));
    // The post stands on the slope: the roof line falls from y 10 at x 70 to y 44 at x 8, which
    // gives about 37 at x 20. Moving the roof line means moving the post too.
    p.drawLine(20, 38, 20, 30);
    p.drawLine(16, 30, 24, 30);
    p.setPen(QPen(Qt::black, 1));
    if (verkehr) {
        p.drawEllipse(QPoint(82, 40), 4, 4);
        p.drawLine(82, 44, 82, 56);
        p.drawLine(76, 50, 88, 50);
        p.drawLine(82, 56, 78, 62);
        p.drawLine(82, 56, 86, 62);
    } else {
        // The comma operators join shaft and both barbs into one loop statement. For 36 the shaft
        // runs from (36, 6) to (36, 22), with barbs from x 33 and x 39 at y 18.
        for (int x : {36, 52})
            p.drawLine(x, 6, x, 22), p.drawLine(x - 3, 18, x, 22), p.drawLine(x + 3, 18, x, 22);
        p.drawRect(4, 46, 88, 4);
    }
    return bild;
}

} // namespace

TAutoschneesicherungForm::TAutoschneesicherungForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("AutoschneesicherungForm"));
    setWindowTitle(QStringLiteral("Erstellung der Schneesicherungssysteme"));
    auto* haupt = new QVBoxLayout(this);
    auto* abstand = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Abstand zur Traufe in m"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The default is text with a decimal comma, so whoever reads the field must accept a comma.
    Edit1 = new QLineEdit(QStringLiteral("0,4"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    abstand->addWidget(Label1);
    abstand->addWidget(Edit1);
    haupt->addLayout(abstand);

    GroupBox1 = new QGroupBox(QStringLiteral(" Art der Schneesicherung "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* arten = new QVBoxLayout(GroupBox1);
    // The parent passed here decides which buttons exclude each other: radio buttons with the same
    // parent allow one choice, so each group box keeps its own.
    auto knopf = [](QWidget* eltern, const char* name, const QString& text) {
        auto* r = new QRadioButton(text, eltern);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    rbSchneestopstein = knopf(GroupBox1, "rbSchneestopstein", QStringLiteral("Schneestopstein"));
    rbSchneefangnase = knopf(GroupBox1, "rbSchneefangnase", QStringLiteral("Schneefangnase"));
    rbSchneefangGitter = knopf(GroupBox1, "rbSchneefangGitter", QStringLiteral("Schneefanggitter"));
    rbSchneefangrundholz = knopf(GroupBox1, "rbSchneefangrundholz", QStringLiteral("Schneefangrundholz"));
    rbAlpinRohrsystem = knopf(GroupBox1, "rbAlpinRohrsystem", QStringLiteral("Alpinrohrsystem"));
    for (QRadioButton* r :
         {rbSchneestopstein, rbSchneefangnase, rbSchneefangGitter, rbSchneefangrundholz, rbAlpinRohrsystem})
        arten->addWidget(r);
    // The grille is what the command builds by default.
    rbSchneefangGitter->setChecked(true);
    haupt->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(QStringLiteral(" Berechnungsgrundlage "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* grundlage = new QGridLayout(GroupBox2);
    Image1 = new QLabel(GroupBox2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(Bild(true));
    Image2 = new QLabel(GroupBox2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Bild(false));
    rbVerkehrssicherung = knopf(GroupBox2, "rbVerkehrssicherung", QStringLiteral("Verkehrssicherung"));
    rbGeebaeudestatik = knopf(GroupBox2, "rbGeebaeudestatik", QStringLiteral("Gebäudestatik"));
    // Preselected so that this group has a choice even when the user confirms at once.
    rbVerkehrssicherung->setChecked(true);
    grundlage->addWidget(Image1, 0, 0);
    grundlage->addWidget(Image2, 0, 1);
    grundlage->addWidget(rbVerkehrssicherung, 1, 0);
    grundlage->addWidget(rbGeebaeudestatik, 1, 1);
    haupt->addWidget(GroupBox2);

    CheckBox1 = new QCheckBox(QStringLiteral("Länge in m automatisch"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    haupt->addWidget(CheckBox1);
    OkAbbrechenZeile(this, haupt, BitBtn1, BitBtn2);
}

TAutoschneesicherungForm::~TAutoschneesicherungForm() = default;

// Blocks until the dialog is closed. Cancelling or closing the window gives false, and the changed
// entries remain in the controls then too.
bool TAutoschneesicherungForm::Execute()
{
    return exec() == QDialog::Accepted;
}
