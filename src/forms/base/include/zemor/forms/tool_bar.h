#pragma once

#include <QFrame>
#include <QString>
#include <QToolButton>

class QHBoxLayout;

namespace zemor::forms {

// The white strip at the top of every module form: a thin top band, the row of
// tool buttons, and a bevel line at the bottom.
class ToolBarStrip : public QFrame {
    Q_OBJECT
public:
    explicit ToolBarStrip(QWidget* parent = nullptr);

    QWidget* topBand() const { return topBand_; }  // Panel_TopToolBar
    QWidget* toolBar() const { return toolBar_; }  // ToolBar1
    QWidget* bevel() const { return bevel_; }      // Bevel_Panel

    // Appends a widget to the right of the tool row.
    void addTool(QWidget* tool);
    // A divider of the given width.
    QWidget* addDivider(const QString& objectName, int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* topBand_;
    QWidget* toolBar_;
    QHBoxLayout* toolRow_;
    QWidget* bevel_;
};

// The frame every module window stands on: the tool strip across the top and
// the client area under it, in the form's own layout.
struct ToolBarFrame {
    ToolBarStrip* strip;
    QWidget* clientArea;
};
ToolBarFrame buildToolBarFrame(QWidget* form);

// A flat tool button with its glyph above a bold navy caption. The glyph is
// one of the images shipped with the forms ("sair", "visualiza", "imprime",
// "localiza", "detalhe", "grafico", "exportar", "envia").
QToolButton* makeToolButton(const QString& objectName, const QString& caption, const QString& hint,
                            const QString& glyph, QWidget* parent = nullptr);

// The glyph images as icons (the disabled state is drawn by the toolkit).
QIcon glyphIcon(const QString& glyph);

// The platform's dialog font ("MS Sans Serif", 11 pixels) mapped to the system's sans-serif.
QFont formFont();

}  // namespace zemor::forms
