#pragma once
// The GAEB XML files are written as text, line by line, so that indents,
// line ends and the order of everything stay exactly as the format wants.

#include <QByteArray>
#include <QString>

class TGaebXmlZeilen {
public:
    void Zeile(int einzug, const QString& text) { m_text += QString(einzug, QLatin1Char(' ')) + text + QStringLiteral("\r\n"); }
    // "<name>wert</name>"; the value must be escaped already.
    void Element(int einzug, const QString& name, const QString& wert)
    {
        Zeile(einzug, u'<' + name + u'>' + wert + QStringLiteral("</") + name + u'>');
    }
    QByteArray Bytes() const { return m_text.toUtf8(); }

private:
    QString m_text;
};
