#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>
#include <memory>

// Qt's model tester over a model for the life of the object, its complaints collected instead of printed;
// the program's own warnings are collected too.
class ModelChecker {
  public:
    explicit ModelChecker(QAbstractItemModel* model)
        : m_previous(qInstallMessageHandler(&ModelChecker::collect)),
          m_tester(std::make_unique<QAbstractItemModelTester>(
              model, QAbstractItemModelTester::FailureReportingMode::Warning)) {
        current() = this;
    }
    ~ModelChecker() {
        m_tester.reset();
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    ModelChecker(const ModelChecker&) = delete;
    ModelChecker& operator=(const ModelChecker&) = delete;

    // What the tester found wrong with the model.
    const QStringList& problems() const { return m_problems; }
    // Warnings of the program itself.
    const QStringList& warnings() const { return m_warnings; }

  private:
    static ModelChecker*& current() {
        static ModelChecker* checker = nullptr;
        return checker;
    }
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        ModelChecker* checker = current();
        if (!checker || type == QtDebugMsg || type == QtInfoMsg)
            return;
        if (context.category && QByteArray(context.category) == "qt.modeltest")
            checker->m_problems << message;
        else
            checker->m_warnings << message;
    }

    QtMessageHandler m_previous;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QStringList m_problems;
    QStringList m_warnings;
};
