#pragma once
#include <QObject>

namespace zenta {

class Tabela;

// Cursors over the stock movements. No window of this system opens them; lines follow their
// header and the complements their header or line.
class TDMMovEst : public QObject {
    Q_OBJECT
public:
    explicit TDMMovEst(QObject* pai = nullptr);

    // Invoices
    Tabela* TNotas;                    // NOTAS
    Tabela* TNotai;                    // NOTAI, follows TNotas
    Tabela* TNotas_3;                  // NOTAS3, follows TNotas
    Tabela* TNotai_3;                  // NOTAI3, follows TNotai
    Tabela* tbNFE_Notai_Veic;          // follows TNotai
    Tabela* Tbnfe_notai_medicamentos;  // follows TNotai
    Tabela* TNfe_notai_imp;            // follows TNotai
    Tabela* TNatuOper;                 // NATUOPER
    Tabela* TNatuoper_ItemNF;          // NATUOPER
    Tabela* TModeloNf;                 // ModelosNotasFiscais
    Tabela* TNotaiDel;                 // NOTAI

    // Orders, receivables, accounting batches, products, depots, customers
    Tabela* TPdcps;
    Tabela* TPdcpi;
    Tabela* TDuplicat;  // a new instalment starts with document type 1 and history 1
    Tabela* TLoteCtb;
    Tabela* TLoteiCtb;
    Tabela* TEstproma;
    Tabela* TDeposito;
    Tabela* TClifor;
};

}  // namespace zenta
