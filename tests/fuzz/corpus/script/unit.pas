unit U;
interface
type TP = record X, Y: Double; end;
const C = 5;
procedure P(var r: TP);
implementation
procedure P(var r: TP);
begin
  r.X := C;
end;
initialization
  C;
finalization
end.
