/*
 * A dialog that keeps the context, named "F_ip95" and given the TCP/IP caption.
 */
#include "U_ip95.h"

TF_ip95::TF_ip95(Contexte& contexte, QWidget* parent) : QDialog(parent), contexte_(contexte) {
  setObjectName(QStringLiteral("F_ip95"));
  setWindowTitle(QStringLiteral("Propriétés TCP/IP"));
}
