#pragma once
// Controls under one name with an index (optFields(0) .. optFields(15)).
// The elements are children of their parent widget; the array only indexes
// them. Events carry the element's index:
//   optFields.on(&OptionButton::Click, [this](int i) { optFields_Click(i); });
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class T>
class ControlArray {
 public:
  ControlArray() = default;
  ControlArray(const ControlArray&) = delete;
  ControlArray& operator=(const ControlArray&) = delete;

  // Creates element `index` (replacing nothing: an index already in use throws).
  template <class... Args>
  T& add(int index, QWidget* parent, Args&&... args) {
    if (contains(index)) throw std::logic_error("control array element " + std::to_string(index) + " already exists");
    T* c = new T(parent, std::forward<Args>(args)...);
    items_[index] = c;
    for (auto& connect : connectors_) connect(*c, index);
    return *c;
  }
  // Removes and destroys element `index`.
  void remove(int index) {
    auto it = items_.find(index);
    if (it == items_.end()) return;
    delete it->second.data();
    items_.erase(it);
  }

  bool contains(int index) const {
    auto it = items_.find(index);
    return it != items_.end() && it->second;
  }
  T& operator[](int index) const {
    auto it = items_.find(index);
    if (it == items_.end() || !it->second)
      throw std::out_of_range("control array has no element " + std::to_string(index));
    return *it->second;
  }
  T& operator()(int index) const { return (*this)[index]; }
  int count() const { return static_cast<int>(items_.size()); }
  int lbound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int ubound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  std::vector<int> indexes() const {
    std::vector<int> out;
    for (const auto& [i, c] : items_) out.push_back(i);
    return out;
  }
  template <class F>
  void forEach(F&& f) const {
    for (const auto& [i, c] : items_)
      if (c) f(i, *c);
  }

  // Connects `signal` of every element, present and future, to `handler`,
  // called with the element's index first.
  template <class... Args, class H>
  void on(void (T::*signal)(Args...), H handler) {
    auto connect = [signal, handler](T& c, int index) {
      QObject::connect(&c, signal, &c, [handler, index](Args... args) { handler(index, args...); });
    };
    for (auto& [i, c] : items_)
      if (c) connect(*c, i);
    connectors_.push_back(connect);
  }

 private:
  std::map<int, QPointer<T>> items_;
  std::vector<std::function<void(T&, int)>> connectors_;
};
