#pragma once
// A window's menu bar: menus, commands on the bar and items by name, captions
// with "&", shortcut keys, checked / enabled / visible, and Click().
//   MenuBar menu(*this);
//   auto& file = menu.addMenu("mnuFile", "&File");
//   file.addItem("mnuFileExit", "E&xit").on...  / connect(&item, &MenuItem::Click, ...)
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <map>

class Form;
class QAction;
class QMenu;
class QMenuBar;

class MenuItem : public QObject {
  Q_OBJECT

 public:
  QString Name() const { return objectName(); }
  QString Caption() const;
  void setCaption(const QString& caption);
  bool Checked() const;
  void setChecked(bool on);
  bool Enabled() const;
  void setEnabled(bool on);
  bool Visible() const;
  void setVisible(bool on);
  QKeySequence Shortcut() const;

  // Items of a menu (only for menus and submenus).
  MenuItem& addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
  MenuItem& addSubMenu(const QString& name, const QString& caption);
  void addSeparator();
  QAction* action() const { return action_; }
  QMenu* menu() const { return menu_; }

 signals:
  void Click();

 private:
  friend class MenuBar;
  MenuItem(class MenuBar& bar, QAction* action, QMenu* menu);
  class MenuBar& bar_;
  QAction* action_;
  QMenu* menu_;
};

class MenuBar : public QObject {
  Q_OBJECT

 public:
  explicit MenuBar(Form& form);

  MenuItem& addMenu(const QString& name, const QString& caption);
  // A command on the bar itself, with no list: clicking its caption (or its
  // shortcut key) raises its Click.
  MenuItem& addCommand(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
  // The item or menu of that name; nullptr when there is none.
  MenuItem* item(const QString& name) const;
  QMenuBar* widget() const { return bar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class MenuItem;
  MenuItem& adopt(const QString& name, QAction* action, QMenu* menu);
  void setShortcut(QAction* action, const QKeySequence& shortcut);
  void fitBar();  // the bar's height becomes the top of the client area
  Form& form_;
  QMenuBar* bar_;
  std::map<QString, MenuItem*> items_;
};
