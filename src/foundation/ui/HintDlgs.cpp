#include "foundation/ui/HintDlgs.h"

#include "foundation/HintDlgs.h"
#include "foundation/Languages.h"
#include "foundation/ui/BaseFormU.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace {

class THintForm : public TNoxBaseForm {
public:
    THintForm(const QString& caption, const QString& text, bool switchedOff, int helpContext, bool showCancel);
    QCheckBox* CheckBox;
};

THintForm::THintForm(const QString& caption, const QString& text, bool switchedOff, int helpContext,
                     bool showCancel)
    : TNoxBaseForm(nullptr, Qt::Tool)
{
    SetTranslated(); // built here with translated texts
    setObjectName(QStringLiteral("HintForm"));
    setWindowTitle(caption);
    const QFontMetrics fm = fontMetrics();
    const QStringList lines = text.split(QLatin1Char('\r'));
    const int lineHeight = fm.height() + 2;

    int widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, fm.horizontalAdvance(line));
    int clientWidth = widest + 42;
    const int clientHeight = int(lines.size()) * lineHeight + 60;

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(5, 5, 32, 32);
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(32, 32));

    CheckBox = new QCheckBox(Translate(QStringLiteral("Diese Meldung nicht mehr anzeigen")), this);
    CheckBox->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox->setChecked(switchedOff);
    const int checkHeight = CheckBox->sizeHint().height();
    CheckBox->setGeometry(5, clientHeight - checkHeight - 5, fm.horizontalAdvance(CheckBox->text()) + 25,
                          checkHeight);

    const auto addButton = [this, clientHeight](TBitBtnKind kind, const char* name, int left) {
        auto* button = new TBitBtn(kind, this);
        button->setObjectName(QLatin1String(name));
        InitBitBtns(this);
        const int h = button->sizeHint().height();
        button->setGeometry(left, clientHeight - h - 5, 150, h);
        return button;
    };
    TBitBtn* ok = addButton(bkOK, "BitBtnOK", clientWidth / 2 - 75);
    if (CheckBox->geometry().left() + CheckBox->width() >= ok->x()) {
        ok->move(CheckBox->x() + CheckBox->width() + 5, ok->y());
        clientWidth = (75 + ok->x()) * 2;
    }
    TBitBtn* last = ok;
    if (helpContext != 0) {
        last = addButton(bkHelp, "BitBtnHelp", ok->x() + ok->width() + 10);
        last->SetHelpContext(helpContext);
    }
    if (showCancel)
        last = addButton(bkCancel, "BitBtnCancel", last->x() + last->width() + 10);
    // The help and cancel buttons sit right of OK; the window holds them.
    clientWidth = qMax(clientWidth, last->x() + last->width() + 5);
    setFixedSize(clientWidth, clientHeight);

    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        QChar mark = line.isEmpty() ? QChar(1) : line[0];
        if (mark == QChar(1) || mark == QChar(2) || mark == QChar(3))
            line.remove(0, 1);
        else
            mark = QChar(1);
        const int w = fm.horizontalAdvance(line);
        const int left = mark == QChar(2) ? clientWidth / 2 - w / 2 : mark == QChar(3) ? clientWidth - w - 5 : 42;
        auto* label = new QLabel(line, this);
        label->setObjectName(QStringLiteral("Zeile") + QString::number(i + 1));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(left, 5 + i * lineHeight, w + 1, lineHeight);
    }

    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
}

} // namespace

bool ShowHintMessage(const QString& caption, const QString& text, int helpContext, bool showCancel)
{
    THintMessage* hint = FindOrAddHintMessage(text);
    if (!hint->Anzeigen && !HintMessages->ImmerAnzeigen)
        return true;
    if (HintMessages->KeineAnzeigen)
        return true;
    THintForm form(caption, hint->GetText(), !hint->Anzeigen, helpContext, showCancel);
    if (form.exec() != QDialog::Accepted)
        return false;
    hint->Anzeigen = !form.CheckBox->isChecked();
    return true;
}
