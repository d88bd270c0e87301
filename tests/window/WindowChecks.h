// Checks of the main window's layout that several tests share: nothing of it is cut off, and
// none of its parts covers another.
#pragma once

#include <QAbstractScrollArea>
#include <QLabel>
#include <QSplitter>
#include <QWidget>

#include <gtest/gtest.h>

#include "window/ElidingLabel.h"
#include "window/WrappingButton.h"

namespace korvelin::test {

// Nothing is cut off: each label's text fits (or is elided with the whole name as its
// tooltip), each caption fits its button, each child lies inside its parent.
inline void Expect_NothingCutOff(QWidget* Form) {
  for (QLabel* Label : Form->findChildren<QLabel*>()) {
    if (Label->wordWrap() || !Label->isVisibleTo(Form)) continue;  // the summary's, which wrap (and scroll)
    const std::string Name = Label->objectName().toStdString();
    if (auto* Eliding = qobject_cast<ElidingLabel*>(Label); Eliding != nullptr && Eliding->Is_Elided()) {
      EXPECT_EQ(Eliding->toolTip(), Eliding->text()) << Name;
      EXPECT_TRUE(Eliding->Shown_Text().endsWith(QChar(0x2026)) || Eliding->Shown_Text().endsWith("..."))
          << Name << ": " << Eliding->Shown_Text().toStdString();
    } else {
      EXPECT_LE(Label->fontMetrics().horizontalAdvance(Label->text()), Label->contentsRect().width()) << Name;
    }
    EXPECT_LE(Label->fontMetrics().height(), Label->height()) << Name;
  }
  for (WrappingButton* Button : Form->findChildren<WrappingButton*>())
    EXPECT_TRUE(Button->Caption_Fits(Button->size())) << Button->objectName().toStdString();
  QList<QWidget*> All = Form->findChildren<QWidget*>();
  All << Form;
  for (QWidget* Parent : All) {
    if (!Parent->isVisibleTo(Form) && Parent != Form) continue;
    if (Parent->inherits("QScrollArea") || Parent->inherits("QAbstractScrollArea")) continue;  // they scroll
    if (Parent->parentWidget() != nullptr && Parent->parentWidget()->inherits("QAbstractScrollArea")) continue;
    for (QWidget* Child : Parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // (A part a splitter folded away lies outside it and shows nothing, so nothing of it is cut.)
      const bool Folded = qobject_cast<QSplitter*>(Parent) != nullptr && !Parent->rect().intersects(Child->geometry());
      if (Child->isVisibleTo(Form) && !Child->isWindow() && !Folded) {
        EXPECT_TRUE(Parent->rect().contains(Child->geometry()))
            << Parent->objectName().toStdString() << " / " << Child->objectName().toStdString();
      }
    }
  }
}

// No two of the window's own parts cover each other.
inline void Expect_NoOverlap(QWidget* Form) {
  QList<QWidget*> Parts;
  for (QWidget* Child : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Child->isVisibleTo(Form) && !Child->isWindow()) Parts << Child;
  for (qsizetype i = 0; i < Parts.size(); ++i)
    for (qsizetype j = i + 1; j < Parts.size(); ++j)
      EXPECT_FALSE(Parts[i]->geometry().intersects(Parts[j]->geometry()))
          << Parts[i]->objectName().toStdString() << " / " << Parts[j]->objectName().toStdString();
}

}  // namespace korvelin::test
