// The TCP/IP properties dialog of hosts 1, 2 and 4.
#pragma once

#include <QDialog>

#include "ui/contexte.h"

class TF_ip95 : public QDialog {
  Q_OBJECT

 public:
  explicit TF_ip95(Contexte& contexte, QWidget* parent = nullptr);

 private:
  Contexte& contexte_;
};
