#pragma once
// The container's stored form of a control: named values read with a default
// and written one by one. MapPropertyBag keeps them in a QVariantMap and
// remembers the order in which names were written.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace navlet {

class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  // The stored value of `name`, or `defaultValue` when none is stored.
  virtual QVariant ReadProperty(const QString& name, const QVariant& defaultValue) = 0;
  virtual void WriteProperty(const QString& name, const QVariant& value) = 0;
};

class MapPropertyBag : public PropertyBag {
 public:
  MapPropertyBag() = default;
  explicit MapPropertyBag(QVariantMap values) : values_(std::move(values)) {}

  QVariant ReadProperty(const QString& name, const QVariant& defaultValue) override {
    auto it = values_.constFind(name);
    return it == values_.constEnd() ? defaultValue : it.value();
  }
  void WriteProperty(const QString& name, const QVariant& value) override {
    if (!values_.contains(name)) order_.append(name);
    values_.insert(name, value);
  }

  const QVariantMap& values() const { return values_; }
  // Names in the order they were first written.
  const QStringList& writeOrder() const { return order_; }

 private:
  QVariantMap values_;
  QStringList order_;
};

}  // namespace navlet
