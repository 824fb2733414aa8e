#pragma once
#include "LinhaComando.h"

namespace zenta {

// cliente-faixas: the code ranges of the branch as the "Intervalo de Codigos" dialog shows them.
int comandoClienteFaixas(const LinhaComando& linha);

// confere-cgc TEXTO [--codigo N]: the CPF/CNPJ check of the registry's editor for row N.
int comandoConfereCgc(const LinhaComando& linha);

// cliente-inclui, cliente-altera, cliente-exclui: the registry's include, alteration and delete
// with the window's checks and passwords.
int comandoClienteInclui(const LinhaComando& linha);
int comandoClienteAltera(const LinhaComando& linha);
int comandoClienteExclui(const LinhaComando& linha);

// cliente-email, cliente-endereco: a row of the customer's e-mail list or further addresses, as
// their windows save it; prints its Ordem or Codigo.
int comandoClienteEmail(const LinhaComando& linha);
int comandoClienteEndereco(const LinhaComando& linha);
// ficha-medidas: the jacket or trousers work tickets of the customer's measurements, as a PDF.
int comandoFichaMedidas(const LinhaComando& linha);

// saldo-limite --cliente N [--nota N]: the customer's open receivables of the credit check.
int comandoSaldoLimite(const LinhaComando& linha);
// cliente-credito --cliente N [...]: what the credit information window shows of a customer.
int comandoClienteCredito(const LinhaComando& linha);
// cliente-log --codigo N: the customer's change log, the viewer's columns.
int comandoClienteLog(const LinhaComando& linha);
// cliente-sistema --codigo N --sistema S [--sim]: the change of side.
int comandoClienteSistema(const LinhaComando& linha);
// relatorio-clientes [...] --saida ARQ|-: the full registry report.
int comandoRelatorioClientes(const LinhaComando& linha);
// relatorio-clientes-cidade [...] --saida ARQ|-: the customers by city.
int comandoRelatorioClientesCidade(const LinhaComando& linha);

}  // namespace zenta
