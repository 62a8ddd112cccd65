// The name of the schema type only, for the record headers: a record declares
//   static const RecordSchema<ItemData>& Schema();
// against this, and only the .cpp that defines the schema (or reads and writes records) includes
// record_schema.h with its JSON machinery.
#pragma once

template <class T>
class RecordSchema;
