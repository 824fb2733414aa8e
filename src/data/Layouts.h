#pragma once
#include "data/DefTabela.h"

#include <QList>

namespace zenta {

class Conexao;

// Every table the system declares, once, as data. Opening a declared table creates it in a
// company that lacks it and adds the columns declared later.
const QList<DefTabela>& tabelasDeclaradas();
const DefTabela* tabelaDeclarada(const QString& nomeTabela);
// Creates every declared table missing in the connection's database (and missing columns).
void criaTabelasDeclaradas(Conexao& conexao);

// Declarations by group, each in its own file.
QList<DefTabela> tabelasProdutos();     // products and stock
QList<DefTabela> tabelasClientes();     // customers, suppliers, companies, branches
QList<DefTabela> tabelasMovimento();    // invoices and movements
QList<DefTabela> tabelasPedidos();      // orders and receivables
QList<DefTabela> tabelasFormulas();     // formulas and their registries
QList<DefTabela> tabelasAcesso();       // operation passwords, users
QList<DefTabela> tabelasServicos();     // company parameters

// Short builders for the declarations.
namespace campo {
inline DefCampo texto(const char* nome, int largura = 20) { return {QString::fromUtf8(nome), TipoCampo::Texto, largura}; }
inline DefCampo smallint(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::InteiroCurto, 0}; }
inline DefCampo inteiro(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Inteiro, 0}; }
inline DefCampo autoinc(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::AutoIncremento, 0}; }
inline DefCampo real(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Real, 0}; }
inline DefCampo moeda(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Moeda, 0}; }
inline DefCampo data(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Data, 0}; }
inline DefCampo hora(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Hora, 0}; }
inline DefCampo dataHora(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::DataHora, 0}; }
inline DefCampo logico(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Logico, 0}; }
inline DefCampo memo(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Memo, 0}; }
inline DefCampo binario(const char* nome) { return {QString::fromUtf8(nome), TipoCampo::Binario, 0}; }
}  // namespace campo

// A named secondary index; fields separated by ';'.
DefIndice indice(const char* nome, const char* campos, bool semCaixa = false, bool unico = false);
// A table; key fields separated by ';' ("" for a table without key).
DefTabela tabela(const char* nome, const char* chave, QList<DefCampo> campos, QList<DefIndice> indices = {});

}  // namespace zenta
