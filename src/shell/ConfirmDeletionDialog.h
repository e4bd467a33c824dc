#pragma once
// The sheet every reviewed deletion passes through: the plan's items grouped by risk, the opt-in for
// items marked review, what will happen to them, and the total. It deletes nothing itself; it hands
// the decision to AppState::confirmDeletion or dismisses the plan.
//
// One dialog serves one plan id. The review tick lives in the dialog and starts off, so a new plan
// never inherits the tick of an earlier one; the dialog closes itself as soon as AppState no longer
// holds its plan.
#include <QDialog>
#include <string>

#include "app/DeletionPlan.h"
#include "shell/ConfirmDeletionModel.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace tolvex {

class AppState;
class SymbolLabel;

class ConfirmDeletionDialog : public QDialog {
  Q_OBJECT
 public:
  ConfirmDeletionDialog(AppState& state, DeletionPlan plan, QWidget* parent = nullptr);

  const std::string& planId() const { return plan_.id; }
  const DeletionPlan& plan() const { return plan_; }
  bool acceptedReview() const { return model_->acceptedReview(); }
  ConfirmDeletionModel* model() const { return model_; }

  // The size it opens at where the screen holds it; smaller screens shorten the list, which scrolls.
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 560;
  static constexpr int kListMinimumHeight = 96;

 public slots:
  // Cancel, Escape and closing the window: dismiss the plan (only if it is still this one).
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QHBoxLayout* buildHeader();
  QWidget* buildList();
  void addNotes(QVBoxLayout* column);
  QHBoxLayout* buildFooter();
  void fitScreen(QWidget* parent);
  void confirm();
  void setAcceptedReview(bool on);
  void refresh();
  void followPlan();

  AppState& state_;
  DeletionPlan plan_;
  ConfirmDeletionModel* model_;
  QLabel* subtitle_;
  QListView* list_;
  QCheckBox* reviewToggle_ = nullptr;
  QLabel* total_;
  QPushButton* cancel_;
  QPushButton* delete_;
};

}  // namespace tolvex
