#pragma once

class QLabel;
class QWidget;

namespace ui {

// The parts of the frameless boxes that present the product (the splash and "A propos"): texts in the
// title colours over the title gradient.

// The product's name, bold, at pointSize (Lab_Product).
QLabel* NewProductLabel(QWidget* parent, int pointSize);

// "Copyright © 2008 ..." with 2008 replaced by the current year (Lab_Copyright).
QLabel* NewCopyrightLabel(QWidget* parent);

// The label's text in the title text colour, readable over the gradient.
void UseTitleText(QLabel* label);

// Paints the box as an active title area: the gradient from top to bottom, framed in the inactive colour.
void PaintTitleBackground(QWidget* box);

} // namespace ui
