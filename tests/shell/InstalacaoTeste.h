#pragma once
// Test fixture: an installation (norvex.ini, company list, company databases) on the dialect of
// ZENTA32_DIALETO. On PostgreSQL the program gets a database of its own, since the schema names
// of an installation are fixed; each test starts from an empty company list.
#include "core/Contexto.h"
#include "data/BancoTeste.h"
#include "data/Layouts.h"
#include "data/Sessao.h"
#include "data/Tabela.h"
#include "services/Senhas.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace zenta::teste {

struct EmpresaTeste {
    EmpresaTeste(int codigo_, QString nome_, QString diretorio_, double grupo_ = 0, QString senha_ = {},
                 std::optional<int> loja_ = {})
        : codigo(codigo_), nome(std::move(nome_)), diretorio(std::move(diretorio_)), grupo(grupo_),
          senha(std::move(senha_)), loja(loja_)
    {
    }
    int codigo;
    QString nome;
    QString diretorio;  // below the data root, "Norvex\Loja1"
    double grupo;
    QString senha;      // clear text here; stored hashed
    std::optional<int> loja;  // empty: the code
};

class InstalacaoTeste {
public:
    InstalacaoTeste()
    {
        if (dialetoPostgres()) {
            servidor_ = std::make_unique<BancoTeste>();
            banco_ = QStringLiteral("inst_%1").arg(QRandomGenerator::global()->generate(), 0, 16);
            servidor_->conexao()->executa(QStringLiteral("CREATE DATABASE %1").arg(banco_));
        }
    }
    ~InstalacaoTeste()
    {
        Sessao::global().fechaTudo();
        if (servidor_)
            try {
                servidor_->conexao()->executa(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco_));
            } catch (...) {
            }
    }

    // A fresh installation with an empty company list; the session points at it. The data root is
    // a folder of that name; without RAIZ in norvex.ini it is found as the parent of PATH.
    void nova(const QString& nomeRaiz = QStringLiteral("raiz"), bool raizNoIni = true)
    {
        Sessao::global().fechaTudo();
        dir_ = std::make_unique<QTemporaryDir>();
        raiz_ = dir_->filePath(nomeRaiz);
        QDir().mkpath(raiz_);
        ++geracao_;
        {
            QSettings ini(dir_->filePath(QStringLiteral("norvex.ini")), QSettings::IniFormat);
            ini.beginGroup(QStringLiteral("Norvex"));
            ini.setValue(QStringLiteral("PATH"), raiz_ + QStringLiteral("/Configurado"));
            if (raizNoIni)
                ini.setValue(QStringLiteral("RAIZ"), raiz_);
            if (servidor_) {
                const ConfigBanco& c = servidor_->config();
                ini.setValue(QStringLiteral("DRIVER"), QStringLiteral("POSTGRES"));
                ini.setValue(QStringLiteral("HOST"), c.host);
                ini.setValue(QStringLiteral("PORT"), c.porta);
                ini.setValue(QStringLiteral("DATABASE"), banco_);
                ini.setValue(QStringLiteral("USER"), c.usuario);
            }
        }
        QDir().mkpath(raiz_ + QStringLiteral("/Configurado"));
        Sessao::global().defineDiretorioInstalacao(dir_->path());
        auto inst = Sessao::global().conexaoInstalacao();
        if (inst->tabelaExiste(QStringLiteral("EMPRESA"))) {
            Tabela t(QStringLiteral("Empresa.db"));
            t.defineConexao(inst);
            t.esvazia();
        }
    }

    // Directory names carry the installation's number: on PostgreSQL they name schemas of the
    // program's database, which every installation of the run shares.
    // A fresh installation whose company "Loja1" has branch 1 "MATRIZ", its declared tables made,
    // the alias bound to it and branch 1 current. Returns the company's directory.
    // On PostgreSQL the hundred declared tables cost a third of a second to create, in every case of
    // a program; the company the previous case made is emptied instead, unless that case changed
    // a table's layout (then a new one is made, as always on SQLite).
    QString empresaComFilialUm()
    {
        contexto().limpa();
        nova();
        if (servidor_ && !empresaPronta_.isEmpty()) {
            QDir().mkpath(caminho(empresaPronta_));
            Sessao::global().ligaAlias(caminho(empresaPronta_));
            Conexao& c = *Sessao::global().conexao();
            apagaTabelasNovas(c);
            if (assinaturaLayout(c) == assinaturaPronta_) {
                esvaziaEmpresa(c);
                filial(empresaPronta_, 1, QStringLiteral("MATRIZ"));
                contexto().FilialAtual = 1;
                return empresaPronta_;
            }
            Sessao::global().fechaTudo();
            empresaPronta_.clear();
        }
        const QString dir = diretorio(QStringLiteral("Loja1"));
        filial(dir, 1, QStringLiteral("MATRIZ"));
        Sessao::global().ligaAlias(caminho(dir));
        criaTabelasDeclaradas(*Sessao::global().conexao());
        contexto().FilialAtual = 1;
        if (servidor_) {
            Conexao& c = *Sessao::global().conexao();
            empresaPronta_ = dir;
            tabelasProntas_ = tabelasDoEsquema(c);
            assinaturaPronta_ = assinaturaLayout(c);
        }
        return dir;
    }

    QString diretorio(const QString& nome) const { return QStringLiteral("Norvex\\T%1%2").arg(geracao_).arg(nome); }
    QString caminho(const QString& diretorioRelativo) const
    {
        return QDir::cleanPath(raiz_ + QLatin1Char('/') + QString(diretorioRelativo).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    const QString& raiz() const { return raiz_; }

    void empresa(const EmpresaTeste& e)
    {
        Tabela t(QStringLiteral("Empresa.db"));
        t.defineConexao(Sessao::global().conexaoInstalacao());
        t.abre();
        t.insere();
        t.campo(QStringLiteral("Codigo")) = e.codigo;
        t.campo(QStringLiteral("Nome")) = e.nome;
        t.campo(QStringLiteral("Diretorio")) = e.diretorio;
        if (e.loja)
            t.campo(QStringLiteral("LOJA")) = *e.loja;
        else
            t.campo(QStringLiteral("LOJA")).limpa();
        t.campo(QStringLiteral("Grupo")) = e.grupo;
        if (!e.senha.isEmpty())
            t.campo(QStringLiteral("PWD")) = hashSenha(e.senha, TipoSenha::Empresa);
        t.grava();
        t.fecha();
        QDir().mkpath(caminho(e.diretorio));
    }

    // A table of a company's database (created as declared when missing).
    std::unique_ptr<Tabela> tabela(const QString& diretorioRelativo, const QString& nome)
    {
        QDir().mkpath(caminho(diretorioRelativo));
        auto t = std::make_unique<Tabela>(nome);
        t->defineConexao(Sessao::global().conexao(caminho(diretorioRelativo)));
        t->abre();
        return t;
    }

    void filial(const QString& diretorioRelativo, int codigo, const QString& nome, int modelo = 0,
                const QString& pasta = QString(), bool termServ = false)
    {
        auto t = tabela(diretorioRelativo, QStringLiteral("Filial.DB"));
        t->insere();
        t->campo(QStringLiteral("Filial")) = codigo;
        t->campo(QStringLiteral("NOME")) = nome;
        t->campo(QStringLiteral("FATMODNF")) = modelo;
        t->campo(QStringLiteral("DIRCOBOL")) = pasta;
        t->campo(QStringLiteral("TermServ")) = termServ;
        t->grava();
    }

    void acesso(const QString& diretorioRelativo, int operacao, const QString& senha, const QString& descricao,
                const QString& infUsuario = QString())
    {
        auto t = tabela(diretorioRelativo, QStringLiteral("Acesso.db"));
        t->insere();
        t->campo(QStringLiteral("Codigo")) = operacao;
        if (!senha.isEmpty())
            t->campo(QStringLiteral("Conteudo")) = hashSenha(senha, TipoSenha::Operacao);
        t->campo(QStringLiteral("Descricao")) = descricao;
        t->campo(QStringLiteral("Inf_Usuario")) = infUsuario;
        t->grava();
    }

    void usuario(const QString& diretorioRelativo, const QString& codigo, const QString& senha, const QString& nivel)
    {
        auto t = tabela(diretorioRelativo, QStringLiteral("Usuarios.db"));
        t->insere();
        t->campo(QStringLiteral("Codigo")) = codigo;
        t->campo(QStringLiteral("Senha")) = hashSenha(senha, TipoSenha::Usuario);
        t->campo(QStringLiteral("Nivel")) = nivel;
        t->grava();
    }

private:
    // Every column, unique index, constraint, trigger, rule and catalogue row of the company's
    // schema: equal only when no case changed, added or dropped a table or put a fault on one. An
    // index a query made for its order on the way may stay: it changes no result.
    static QString assinaturaLayout(Conexao& c)
    {
        const QString esquema = c.config().esquema;
        return c.valorUnico(QStringLiteral(
                                "SELECT md5(string_agg(x, '|' ORDER BY x)) FROM ("
                                " SELECT table_name || '.' || column_name || ':' || data_type || ':' ||"
                                " coalesce(character_maximum_length, -1) || ':' || coalesce(numeric_precision, -1) || ':' ||"
                                " coalesce(numeric_scale, -1) || ':' || coalesce(column_default, '') AS x"
                                " FROM information_schema.columns WHERE table_schema = ?"
                                " UNION ALL SELECT indexdef FROM pg_indexes WHERE schemaname = ? AND indexdef LIKE 'CREATE UNIQUE%'"
                                " UNION ALL SELECT conrelid::regclass::text || pg_get_constraintdef(k.oid) FROM pg_constraint k"
                                " JOIN pg_namespace n ON n.oid = k.connamespace WHERE n.nspname = ?"
                                " UNION ALL SELECT pg_get_triggerdef(g.oid) FROM pg_trigger g JOIN pg_class r ON r.oid = g.tgrelid"
                                " JOIN pg_namespace n ON n.oid = r.relnamespace WHERE n.nspname = ? AND NOT g.tgisinternal"
                                " UNION ALL SELECT tablename || rulename || definition FROM pg_rules WHERE schemaname = ?"
                                " UNION ALL SELECT t::text FROM %1zenta_tabelas t) s")
                                .arg(c.ident(esquema) + QLatin1Char('.')),
                            {esquema, esquema, esquema, esquema, esquema})
            .toString();
    }

    static QStringList tabelasDoEsquema(Conexao& c)
    {
        QStringList r;
        std::unique_ptr<Comando> cmd = c.prepara(QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = ? AND table_type = 'BASE TABLE'"));
        cmd->liga(0, c.config().esquema);
        while (cmd->proximo())
            r << cmd->valor(0).toString();
        return r;
    }

    // Tables a case made on the way (the month's system log, work tables) go, with their
    // catalogue rows, so that the next case finds them missing as a new company would.
    void apagaTabelasNovas(Conexao& c) const
    {
        const QString esquema = c.ident(c.config().esquema) + QLatin1Char('.');
        QStringList novas;
        for (const QString& t : tabelasDoEsquema(c))
            if (!tabelasProntas_.contains(t))
                novas << t;
        if (novas.isEmpty())
            return;
        QStringList nomes, marcadores;
        for (const QString& t : novas) {
            nomes << esquema + c.ident(t);
            marcadores << QStringLiteral("?");
        }
        c.executa(QStringLiteral("DROP TABLE %1 CASCADE").arg(nomes.join(QLatin1String(", "))));
        QVariantList valores;
        for (const QString& t : novas)
            valores << t;
        c.executa(QStringLiteral("DELETE FROM %1zenta_tabelas WHERE lower(nome) IN (%2)").arg(esquema, marcadores.join(QLatin1Char(','))),
                  valores);
    }

    // Rows gone from every table but the catalogue, and the row counters back at their start.
    static void esvaziaEmpresa(Conexao& c)
    {
        const QString esquema = c.config().esquema;
        QStringList comRegistros;
        QStringList existencias;
        for (const QString& nome : tabelasDoEsquema(c)) {
            if (nome == QLatin1String("zenta_tabelas"))
                continue;
            const QString t = c.ident(esquema) + QLatin1Char('.') + c.ident(nome);
            existencias << QStringLiteral("SELECT '%1' WHERE EXISTS (SELECT 1 FROM %1)").arg(t);
        }
        if (!existencias.isEmpty()) {
            std::unique_ptr<Comando> cheias = c.prepara(existencias.join(QLatin1String(" UNION ALL ")));
            while (cheias->proximo())
                comRegistros << cheias->valor(0).toString();
        }
        if (!comRegistros.isEmpty())
            c.executa(QStringLiteral("TRUNCATE %1").arg(comRegistros.join(QLatin1String(", "))));
        c.executa(QStringLiteral("SELECT setval(s.oid, 1, false) FROM pg_class s JOIN pg_namespace n ON n.oid = s.relnamespace"
                                 " WHERE s.relkind = 'S' AND n.nspname = ?"),
                  {esquema});
    }

    std::unique_ptr<BancoTeste> servidor_;
    QString empresaPronta_;      // PostgreSQL: the company the last case made, to be emptied
    QStringList tabelasProntas_;
    QString assinaturaPronta_;
    QString banco_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString raiz_;
    int geracao_ = 0;
};

// A row posted field by field into a table of the company the alias points to.
inline void insereLinha(const char* tabela, const QStringList& campos, const QVariantList& valores)
{
    Tabela t(QString::fromLatin1(tabela));
    t.abre();
    t.insere();
    for (int i = 0; i < campos.size(); ++i)
        t.campo(campos[i]) = valores[i];
    t.grava();
}

}  // namespace zenta::teste
