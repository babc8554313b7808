#pragma once
// The tool-bar button of the main window's symbol bars: a flat tool button
// with a glyph bitmap and a two-part hint ("short|long": the tool tip and
// the status-bar text).

#include <QImage>
#include <QToolButton>

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    const QImage& Glyph() const { return m_glyph; }
    // The picture at its own size; the icon follows it.
    void SetGlyph(const QImage& glyph);
    void SetHint(const QString& hint);

private:
    QImage m_glyph;
};
