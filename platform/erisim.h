#pragma once
// What a screen reader reads follows what is shown: a label's or a button's accessible name is
// kept equal to its caption, whenever and from wherever the caption changes.
class QWidget;

namespace lokumix {

// From now on the accessible name of w (a QLabel or a QAbstractButton) is its caption, brought up to
// date before each time the control is painted or shown, so that what is on screen is what is read.
// While the caption is empty the name given at creation stands, and a control is never left nameless.
void erisimAdiniIzle(QWidget* w);

// erisimAdiniIzle for every label and button under kok whose accessible name is its caption now:
// those whose name is a hint or a role word (glyph buttons, number read-outs) keep theirs.
void erisimAdlariniIzle(QWidget* kok);

// Brings the accessible name of a watched control up to date at once (also done before painting).
void erisimAdiniEsitle(QWidget* w);

} // namespace lokumix
