#ifndef TABLEMODELTYPES_H
#define TABLEMODELTYPES_H

// Registers DynamicTableModelColumn and DynamicTableModel under Zento 3.0 (their only module).
void registerTableModelTypes();

#endif // TABLEMODELTYPES_H
