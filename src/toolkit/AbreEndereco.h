#pragma once
#include <QUrl>

#include <functional>

namespace zenta {

// Opens a web address in the system's browser. Tests put their own opener in place (empty: the
// system's again).
using AbridorEnderecos = std::function<void(const QUrl&)>;
void defineAbridorEnderecos(AbridorEnderecos abridor);
void abreEndereco(const QUrl& endereco);

}  // namespace zenta
